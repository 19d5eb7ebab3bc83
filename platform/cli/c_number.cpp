#include "platform/cli/c_number.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace cli {
namespace {

locale_t cLocale() {
    // Created once and kept for the whole run; newlocale of "C" does not fail in practice,
    // and a null handle would make the _l functions use the global locale instead.
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return handle != static_cast<locale_t>(nullptr) ? handle : LC_GLOBAL_LOCALE;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The whole of text is one number for read, with no blank before it (the C readers
// would skip one silently). An integer out of range fails; a real out of range comes
// back infinite (the callers refuse it) or, below the smallest magnitude, as the
// subnormal or zero it rounds to, which is a number like any other.
template <typename T, typename Read>
bool parseWhole(std::string_view text, T& value, Read read) {
    if (text.empty() || isBlank(text.front())) return false;
    const std::string copy(text);
    const char* end = nullptr;
    errno = 0;
    const T v = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || (std::is_integral_v<T> && errno == ERANGE))
        return false;
    value = v;
    return true;
}

template <typename T, typename ParseOne>
bool parseList(std::string_view text, std::size_t count, std::vector<T>& values,
               ParseOne parseOne) {
    std::vector<T> read;
    read.reserve(count);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t comma = i + 1 < count ? text.find(',', start) : text.size();
        if (comma == std::string_view::npos) return false;
        T v{};
        if (!parseOne(text.substr(start, comma - start), v)) return false;
        read.push_back(v);
        start = comma + 1;
    }
    values = std::move(read);
    return true;
}

}  // namespace

double readRealPrefix(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, cLocale());
    if (end != nullptr) *end = stop;
    return value;
}

float readSinglePrefix(const char* text, const char** end) {
    char* stop = nullptr;
    const float value = strtof_l(text, &stop, cLocale());
    if (end != nullptr) *end = stop;
    return value;
}

long readIntegerPrefix(const char* text, const char** end) {
    char* stop = nullptr;
    const long value = strtol_l(text, &stop, 10, cLocale());
    if (end != nullptr) *end = stop;
    return value;
}

double readRealLikeAtof(const char* text) {
    return readRealPrefix(text, nullptr);
}

int readIntegerLikeAtoi(const char* text) {
    const long value = readIntegerPrefix(text);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool readDecimalPrefix(std::string_view text, float& value) {
    std::size_t length = 0;
    bool digit = false;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
        ++length;
        digit = true;
    }
    if (length < text.size() && text[length] == '.') {
        ++length;
        while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
            ++length;
            digit = true;
        }
    }
    if (!digit) return false;
    const std::string prefix(text.substr(0, length));
    value = readSinglePrefix(prefix.c_str());
    return true;
}

bool parseReal(std::string_view text, double& value) {
    double v = 0;
    if (!parseWhole(text, v, readRealPrefix) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool parseSingle(std::string_view text, float& value) {
    float v = 0;
    if (!parseWhole(text, v,
                    [](const char* t, const char** e) { return readSinglePrefix(t, e); }) ||
        !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool parseInteger(std::string_view text, long& value) {
    return parseWhole(text, value,
                      [](const char* t, const char** e) { return readIntegerPrefix(t, e); });
}

bool parseRealList(std::string_view text, std::size_t count, std::vector<double>& values) {
    return parseList(text, count, values, parseReal);
}

bool parseIntegerList(std::string_view text, std::size_t count, std::vector<long>& values) {
    return parseList(text, count, values, parseInteger);
}

}  // namespace cli

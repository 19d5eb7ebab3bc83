#include "platform/base/c_number.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace base {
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

float readSinglePrefix(const char* first, const char* last, const char** end) {
    const char* p = first;
    while (p != last && isBlank(*p)) ++p;
    const char* digits = p;
    if (digits != last && (*digits == '-' || *digits == '+')) ++digits;
    // from_chars takes no '+', no "0x" and no locale: those forms, "inf", "nan" and
    // whatever is not a number at all go the slow way, as does an overflow or underflow.
    const bool plain =
        digits != last && ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
        !(*digits == '0' && digits + 1 != last && (digits[1] == 'x' || digits[1] == 'X'));
    if (plain) {
        // Up to 9 digits with at most 10 after the point and no exponent: the digits as an
        // integer m below 2^24 and 10^k are both exact floats, so m / 10^k, rounded once by
        // the division, is the correctly rounded value.
        static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                           1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        const char* q = digits;
        std::uint32_t m = 0;
        int count = 0;
        while (q != last && *q >= '0' && *q <= '9' && count < 9) {
            m = m * 10 + static_cast<std::uint32_t>(*q - '0');
            ++q, ++count;
        }
        int k = 0;
        if (q != last && *q == '.') {
            ++q;
            while (q != last && *q >= '0' && *q <= '9' && count < 9) {
                m = m * 10 + static_cast<std::uint32_t>(*q - '0');
                ++q, ++count, ++k;
            }
        }
        const bool more =
            q != last && ((*q >= '0' && *q <= '9') || *q == '.' || *q == 'e' || *q == 'E');
        if (!more && count > 0 && m < (std::uint32_t{1} << 24) && k <= 10) {
            const float magnitude = static_cast<float>(m) / powers[k];
            if (end != nullptr) *end = q;
            return *p == '-' ? -magnitude : magnitude;
        }
        float value = 0.0f;
        const char* start = *p == '+' ? digits : p;
        const auto [stop, error] = std::from_chars(start, last, value);
        if (error == std::errc()) {
            if (end != nullptr) *end = stop;
            return value;
        }
    }
    // A line of a text file is short; a longer text is copied to the heap.
    char local[128];
    std::string heap;
    const std::size_t length = static_cast<std::size_t>(last - first);
    const char* text = local;
    if (length < sizeof local) {
        std::memcpy(local, first, length);
        local[length] = '\0';
    } else {
        heap.assign(first, length);
        text = heap.c_str();
    }
    const char* stop = nullptr;
    const float value = readSinglePrefix(text, &stop);
    if (end != nullptr) *end = first + (stop - text);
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

bool parseSingleList(std::string_view text, std::size_t count, std::vector<float>& values) {
    return parseList(text, count, values, parseSingle);
}

bool parseIntegerList(std::string_view text, std::size_t count, std::vector<long>& values) {
    return parseList(text, count, values, parseInteger);
}

bool parseIntPair(std::string_view text, int& a, int& b) {
    std::vector<long> values;
    if (!parseIntegerList(text, 2, values)) return false;
    for (const long v : values)
        if (v < INT_MIN || v > INT_MAX) return false;
    a = static_cast<int>(values[0]);
    b = static_cast<int>(values[1]);
    return true;
}

namespace {

// to_chars with a precision writes what printf writes with that precision in the "C"
// locale. The largest double has 309 digits before the point.
std::string formatWith(double value, std::chars_format format, int precision) {
    std::array<char, 512> text;
    const int clamped = std::clamp(precision, 0, 150);
    const std::to_chars_result result =
        std::to_chars(text.data(), text.data() + text.size(), value, format, clamped);
    return std::string(text.data(), result.ptr);
}

}  // namespace

std::string formatFixed(double value, int decimals) {
    return formatWith(value, std::chars_format::fixed, decimals);
}

std::string formatGeneral(double value, int digits) {
    return formatWith(value, std::chars_format::general, digits);
}

std::string formatShortest(double value) {
    std::array<char, 64> text;
    const std::to_chars_result result =
        std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string formatShortest(float value) {
    std::array<char, 64> text;
    const std::to_chars_result result =
        std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

}  // namespace base

#include "quivera/formula/read_number.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace quivera {
namespace {

locale_t cLocale() {
    // Created once and kept for the whole run; newlocale of "C" does not fail in practice,
    // and a null handle would make the _l functions use the global locale instead.
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return handle != static_cast<locale_t>(nullptr) ? handle : LC_GLOBAL_LOCALE;
}

}  // namespace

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
    value = strtof_l(prefix.c_str(), nullptr, cLocale());
    return true;
}

float readSinglePrefix(const char* text) {
    return strtof_l(text, nullptr, cLocale());
}

double readRealPrefix(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, cLocale());
    if (end != nullptr) *end = stop;
    return value;
}

double readRealLikeAtof(const char* text) {
    return readRealPrefix(text, nullptr);
}

int readIntegerLikeAtoi(const char* text) {
    const long value = strtol_l(text, nullptr, 10, cLocale());
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace quivera

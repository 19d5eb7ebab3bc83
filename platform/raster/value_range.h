#pragma once
// The range a scalar program spreads its levels and colours over: the values' own range
// by default, or one given whatever the data (--range LO,HI, or the range of every step of
// a model run, so that all its frames share one legend).

#include <optional>
#include <string>
#include <string_view>

namespace raster {

struct ValueRange {
    double low = 0;   // finite
    double high = 0;  // finite, not below low
    bool operator==(const ValueRange&) const = default;
};

// Reads "LO,HI" (two C-locale numbers, finite, LO below HI); nothing when it is not one.
std::optional<ValueRange> parseValueRange(std::string_view text);

// --range's message for a value that is not one: "LO,HI: two numbers, LO below HI".
inline constexpr const char* kValueRangeExpected = "LO,HI: two finite numbers, LO below HI";

}  // namespace raster

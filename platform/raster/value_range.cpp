/*
 * Parses a range option by splitting its text at the first comma and reading each side as a real
 * number.
 */
#include "platform/raster/value_range.h"

#include <cmath>

#include "platform/base/c_number.h"

namespace raster {

std::optional<ValueRange> parseValueRange(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    double low = 0, high = 0;
    if (!base::parseReal(text.substr(0, comma), low) ||
        !base::parseReal(text.substr(comma + 1), high))
        return std::nullopt;
    // Equal ends are refused: "3,3" gives nothing.
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) return std::nullopt;
    return ValueRange{low, high};
}

}  // namespace raster

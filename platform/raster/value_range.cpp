#include "platform/raster/value_range.h"

#include <cmath>
#include <vector>

#include "platform/base/c_number.h"

namespace raster {

std::optional<ValueRange> parseValueRange(std::string_view text) {
    std::vector<double> ends;
    if (!base::parseRealList(text, 2, ends) || ends.size() != 2) return std::nullopt;
    if (!std::isfinite(ends[0]) || !std::isfinite(ends[1]) || !(ends[0] < ends[1]))
        return std::nullopt;
    return ValueRange{ends[0], ends[1]};
}

}  // namespace raster

#pragma once

#include <string>

#include "platform/cli/c_number.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {

// What the legend, the readout and the status bar say for a point without a value.
inline constexpr const char* kNoDataText = "no data";

// A number as the legend and the readout print it: "%.4f" in the C locale.
inline std::string formatValue(double v) {
    return cli::formatFixed(v, 4);
}

// A coordinate with its units when they are known: "512345.5000 m", "7.2500°".
inline std::string formatCoordinate(double v, const std::string& units) {
    if (units.empty()) return formatValue(v);
    return formatValue(v) + (units == "\u00b0" ? "" : " ") + units;
}

}  // namespace terrava

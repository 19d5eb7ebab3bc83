#pragma once

#include <string>

#include "platform/cli/c_number.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {

// A number as the legend and the readout print it: "%.4f" in the C locale.
inline std::string formatValue(double v) {
    return cli::formatFixed(v, 4);
}

}  // namespace terrava

#pragma once

#include <cstdio>
#include <string>

#include "terrava/isolines/map_pixel.h"

namespace terrava {

// A number as the legend and the readout print it: "%.4f".
inline std::string formatValue(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

}  // namespace terrava

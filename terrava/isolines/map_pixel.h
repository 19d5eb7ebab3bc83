#pragma once

#include "platform/gdi/geometry.h"
#include "terrava/isolines/d_point.h"
#include "terrava/model/grid_function.h"

namespace terrava {

// A real pixel coordinate truncated toward zero, kept within a range the
// drawing layer clips cheaply (a NaN from infinite node values goes far left).
inline int truncatePixel(double v) {
    constexpr double kFar = 1 << 24;
    if (!(v > -kFar)) return -static_cast<int>(kFar);
    if (v > kFar) return static_cast<int>(kFar);
    return static_cast<int>(v);
}

// The map pixel (no view margin) of a domain point: the scaled coordinate
// plus 0.5, truncated toward zero.
inline gdi::Point mapPixelOf(const GridFunction& g, const DPoint& p) {
    return {truncatePixel((p.x - g.xMin) * g.mapWidth / (g.xMax - g.xMin) + 0.5),
            truncatePixel((1 - (p.y - g.yMin) / (g.yMax - g.yMin)) * g.mapHeight + 0.5)};
}

}  // namespace terrava

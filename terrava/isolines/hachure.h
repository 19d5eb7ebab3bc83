#pragma once

#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"
#include "terrava/model/grid_function.h"

namespace terrava {

// The tick of one segment whose ends are the map pixels a (p1) and b (p2):
// from the middle, perpendicular in domain units, ((xMax - xMin) + (yMax -
// yMin)) / 50 long, on the left of a -> b, which is the side of larger values.
// A segment whose ends share a pixel has no direction and gets no tick. A raster's tick is
// worked out in map pixels (the same tick, free of the coordinates' scale).
void drawHachure(gdi::Painter& painter, const GridFunction& grid, gdi::Point a, gdi::Point b);

}  // namespace terrava

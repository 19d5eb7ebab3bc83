/*
 * Turns the two rounded pixel ends back into domain points, builds the perpendicular there, and
 * rounds to pixels again only for drawing.
 */
#include "terrava/isolines/hachure.h"

#include <cmath>

#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {

void drawHachure(gdi::Painter& painter, const GridFunction& grid, gdi::Point a, gdi::Point b) {
    if (a == b) return;
    // Back to domain coordinates from the rounded pixels.
    auto X = [&grid](int p) {
        return grid.xMin + static_cast<double>(p) / grid.mapWidth * (grid.xMax - grid.xMin);
    };
    // Pixel rows grow downwards while y grows upwards, so row 0 gives yMax.
    auto Y = [&grid](int q) {
        return grid.yMin + (1 - static_cast<double>(q) / grid.mapHeight) * (grid.yMax - grid.yMin);
    };
    const double x1 = X(a.x), y1 = Y(a.y), x2 = X(b.x), y2 = Y(b.y);
    const double dX = x2 - x1;
    const double dY = y2 - y1;
    // Distinct pixels can still give equal doubles when the range is tiny beside its offset; k
    // would then divide by zero.
    if (dX == 0 && dY == 0) return;
    const DPoint M{x1 + 0.5 * dX, y1 + 0.5 * dY};
    const double len = ((grid.xMax - grid.xMin) + (grid.yMax - grid.yMin)) / 50;
    const double k = len / std::sqrt(dX * dX + dY * dY);
    // (-dY, dX) is the direction turned a quarter left: (1, 0) gives (0, 1), upwards.
    const DPoint E{M.x + k * -dY, M.y + k * dX};
    const gdi::Point m = mapPixelOf(grid, M);
    const gdi::Point e = mapPixelOf(grid, E);
    painter.moveTo(m.x + kMapMargin, m.y + kMapMargin);
    painter.lineTo(e.x + kMapMargin, e.y + kMapMargin);
}

}  // namespace terrava

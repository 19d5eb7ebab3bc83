#include "terrava/isolines/hachure.h"

#include <cmath>

#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {

namespace {

// A raster's tick: the same construction with the map's pixels as the frame (x to the right,
// y down, lengths counted in pixel widths with the domain's aspect kept), so that the middle of
// two pixels is exactly a half pixel and nothing depends on the scale of the coordinates.
void drawHachureInPixels(gdi::Painter& painter, const GridFunction& grid, gdi::Point a,
                         gdi::Point b) {
    const double W = grid.mapWidth;
    const double H = grid.mapHeight;
    // A pixel's height in domain units, counted in pixel widths.
    const double aspect = ((grid.yMax - grid.yMin) / H) / ((grid.xMax - grid.xMin) / W);
    if (!(aspect > 0) || !std::isfinite(aspect)) return;
    const double dX = b.x - a.x;             // in pixel widths, to the right
    const double dY = (a.y - b.y) * aspect;  // in pixel widths, upwards
    const double mx = a.x + 0.5 * (b.x - a.x);
    const double my = a.y + 0.5 * (b.y - a.y);
    const double len = (W + H * aspect) / 50;  // ((xMax - xMin) + (yMax - yMin)) / 50
    const double k = len / std::sqrt(dX * dX + dY * dY);
    const double ex = mx + k * -dY;
    const double ey = my - k * dX / aspect;
    painter.moveTo(truncatePixel(mx + 0.5) + kMapMargin, truncatePixel(my + 0.5) + kMapMargin);
    painter.lineTo(truncatePixel(ex + 0.5) + kMapMargin, truncatePixel(ey + 0.5) + kMapMargin);
}

}  // namespace

void drawHachure(gdi::Painter& painter, const GridFunction& grid, gdi::Point a, gdi::Point b) {
    if (a == b) return;
    if (grid.isolineFrame == IsolineFrame::CellsAndRange) {
        drawHachureInPixels(painter, grid, a, b);
        return;
    }
    // Back to domain coordinates from the rounded pixels.
    auto X = [&grid](int p) {
        return grid.xMin + static_cast<double>(p) / grid.mapWidth * (grid.xMax - grid.xMin);
    };
    auto Y = [&grid](int q) {
        return grid.yMin + (1 - static_cast<double>(q) / grid.mapHeight) * (grid.yMax - grid.yMin);
    };
    const double x1 = X(a.x), y1 = Y(a.y), x2 = X(b.x), y2 = Y(b.y);
    const double dX = x2 - x1;
    const double dY = y2 - y1;
    if (dX == 0 && dY == 0) return;
    const DPoint M{x1 + 0.5 * dX, y1 + 0.5 * dY};
    const double len = ((grid.xMax - grid.xMin) + (grid.yMax - grid.yMin)) / 50;
    const double k = len / std::sqrt(dX * dX + dY * dY);
    const DPoint E{M.x + k * -dY, M.y + k * dX};
    const gdi::Point m = mapPixelOf(grid, M);
    const gdi::Point e = mapPixelOf(grid, E);
    painter.moveTo(m.x + kMapMargin, m.y + kMapMargin);
    painter.lineTo(e.x + kMapMargin, e.y + kMapMargin);
}

}  // namespace terrava

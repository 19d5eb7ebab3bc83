#include "terrava/isolines/isoline_drawing.h"

#include "terrava/isolines/cell_isoline_builder.h"
#include "terrava/isolines/hachure.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {
namespace {

// The 5 x 5 box of the control point on map pixel p, in picture pixels:
// two pixels either side of p, the far edges exclusive.
gdi::Rect controlPointBox(gdi::Point p) {
    constexpr int kReach = 2;
    return {p.x + kMapMargin - kReach, p.y + kMapMargin - kReach, p.x + kMapMargin + kReach + 1,
            p.y + kMapMargin + kReach + 1};
}

// The isoline of one level, with a builder that serves every level of the grid.
void drawLevel(gdi::Painter& painter, CellIsolineBuilder& builder, const IsolineSwitches& switches,
               double level) {
    const GridFunction& grid = builder.grid;
    builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
        const gdi::Point a = mapPixelOf(grid, line.p1);
        const gdi::Point b = mapPixelOf(grid, line.p2);
        if (switches.showControlPoints) {
            painter.ellipse(controlPointBox(a));
            painter.ellipse(controlPointBox(b));
        }
        painter.moveTo(a.x + kMapMargin, a.y + kMapMargin);
        painter.lineTo(b.x + kMapMargin, b.y + kMapMargin);
        if (switches.showHachures) drawHachure(painter, grid, a, b);
    });
}

}  // namespace

void drawIsolines(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                  std::span<const double> userLevels) {
    if (!grid.hasNodes()) return;
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        drawLevel(painter, builder, switches, grid.levels[k]);
    }
    for (double u : userLevels) drawLevel(painter, builder, switches, u);
    painter.selectBrush(previous);
}

void drawIsoline(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 double level) {
    if (!grid.hasNodes()) return;
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    drawLevel(painter, builder, switches, level);
    painter.selectBrush(previous);
}

}  // namespace terrava

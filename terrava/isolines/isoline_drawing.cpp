#include "terrava/isolines/isoline_drawing.h"

#include "terrava/isolines/cell_isoline_builder.h"
#include "terrava/isolines/hachure.h"

namespace terrava {
namespace {

// The 5 x 5 box of the control point on map pixel p, in picture pixels:
// two pixels either side of p, the far edges exclusive.
gdi::Rect controlPointBox(gdi::Point p) {
    constexpr int kReach = 2;
    return {p.x + kMapMargin - kReach, p.y + kMapMargin - kReach, p.x + kMapMargin + kReach + 1,
            p.y + kMapMargin + kReach + 1};
}

}  // namespace

void drawIsolines(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                  std::span<const double> userLevels) {
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        drawIsoline(painter, grid, switches, grid.levels[k]);
    }
    for (double u : userLevels) drawIsoline(painter, grid, switches, u);
}

void drawIsoline(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 double level) {
    if (!grid.hasNodes()) return;
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    gdi::Point a, b;
    for (int ix = 0; ix <= grid.nodeCountX - 2; ++ix) {
        for (int iy = 0; iy <= grid.nodeCountY - 2; ++iy) {
            builder.buildCell(ix, iy, switches.useParabolic, level);
            while (builder.nextSegmentPixels(a, b)) {
                if (switches.showControlPoints) {
                    painter.ellipse(controlPointBox(a));
                    painter.ellipse(controlPointBox(b));
                }
                painter.moveTo(a.x + kMapMargin, a.y + kMapMargin);
                painter.lineTo(b.x + kMapMargin, b.y + kMapMargin);
                if (switches.showHachures) drawHachure(painter, grid, a, b);
            }
        }
    }
    painter.selectBrush(previous);
}

}  // namespace terrava

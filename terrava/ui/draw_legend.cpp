/*
 * Paints the legend's colour strip from minValue down to maxValue and, unless showValue is set,
 * marks the levels beside it with ticks and labels.
 */
#include <cstdint>

#include "terrava/model/band_colors.h"
#include "terrava/ui/view_drawing.h"
#include "terrava/ui/view_text.h"

namespace terrava {

void drawLegend(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const int W = view.mapWidth;
    const int H = view.mapHeight;
    if (H - 20 > 0) {
        // One row per step from minValue (top) to maxValue (bottom); a strip of
        // a single row shows minValue.
        const double step = H - 21 > 0 ? (grid.maxValue - grid.minValue) / (H - 21) : 0.0;
        const BandColoring coloring(grid);  // steppedColor and blendedColor, set up once
        int hint = 0;
        // The strip has H - 20 rows, so dividing the range by H - 21 puts the last row on
        // maxValue; H = 220 gives rows 0 to 199.
        for (int r = 0; r <= H - 21; ++r) {
            const double v = grid.minValue + step * r;
            const gdi::ColorWord c = view.interpolationOff ? coloring.stepped(v, hint) : coloring.blended(v, hint);
            painter.fillSolidRect({W + 70, 40 + r, W + 100, 41 + r}, c);
        }
    }
    const gdi::Pen previous = painter.selectPen(gdi::Pen::solid(gdi::kBlack));
    if (!view.showValue) {
        const std::int64_t L = grid.levelCount;
        for (int l = 0; l < grid.levelCount && l < static_cast<int>(grid.levels.size()); ++l) {
            const std::string text = formatValue(grid.levels[l]);
            const gdi::Size size = painter.textExtent(text);
            // Ticks are spaced by level index, not by value: with H = 220 and 3 levels they fall
            // at 90, 140 and 190. The product is taken in 64 bits so that it cannot overflow int.
            const int t = static_cast<int>(static_cast<std::int64_t>(H - 20) * (l + 1) / (L + 1) + 40);
            painter.textOut(W + 110, t - size.height / 2, text);
            painter.moveTo(W + 100, t);
            painter.lineTo(W + 109, t);
        }
    }
    painter.selectPen(previous);
}

}  // namespace terrava

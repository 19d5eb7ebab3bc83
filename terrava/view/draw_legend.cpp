#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "terrava/model/band_colors.h"
#include "terrava/view/view_drawing.h"
#include "terrava/view/view_text.h"

namespace terrava {
namespace {

// The row of level l's tick: (H - 20) * (l + 1) / (L + 1) + 40, the division
// truncating toward zero. A raster's round levels are not spread evenly from the
// lowest value: their ticks sit on the strip's row of their value.
int levelTick(const PictureLayout& layout, int l, const GridFunction& grid) {
    const std::int64_t levelCount = grid.levelCount;
    if (!grid.indexLevels.empty() && grid.maxValue > grid.minValue &&
        static_cast<std::size_t>(l) < grid.levels.size()) {
        const double share = (grid.levels[static_cast<std::size_t>(l)] - grid.minValue) /
                             (grid.maxValue - grid.minValue);
        const int rows = std::max(1, layout.stripRows());
        return layout.stripTop() +
               static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * (rows - 1)));
    }
    return static_cast<int>(static_cast<std::int64_t>(layout.stripRows()) * (l + 1) /
                                (levelCount + 1) +
                            layout.stripTop());
}

// Without a map the legend may be too short for its labels: they are drawn
// only when every tick lies at least one text height below the one before.
bool levelLabelsFit(const PictureLayout& layout, int count, const GridFunction& grid,
                    int textHeight) {
    if (layout.hasMap()) return true;
    if (!fitting::stripFits(layout)) return false;
    for (int l = 1; l < count; ++l) {
        if (levelTick(layout, l, grid) - levelTick(layout, l - 1, grid) < textHeight) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> levelLabelTexts(const gdi::Painter& painter, const GridFunction& grid,
                                         const PictureLayout& layout, int count) {
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(count, 0)), grid.levels.size());
    std::vector<std::string> texts =
        levelTexts(std::span(grid.levels).first(n), labelFits(painter, layout, grid.valueUnits),
                   grid.levelDecimals.value_or(kValueDecimals));
    for (std::string& text : texts) text = withValueUnits(text, grid.valueUnits);
    return texts;
}

void drawLegend(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    const int rows = L.stripRows();
    if (rows > 0) {
        // One row per step from minValue (top) to maxValue (bottom); a strip of
        // a single row shows minValue.
        const double step = rows - 1 > 0 ? (grid.maxValue - grid.minValue) / (rows - 1) : 0.0;
        const BandColoring coloring(grid);  // steppedColor and blendedColor, set up once
        int hint = 0;
        for (int r = 0; r <= rows - 1; ++r) {
            const double v = grid.minValue + step * r;
            const gdi::ColorWord c =
                view.interpolationOff ? coloring.stepped(v, hint) : coloring.blended(v, hint);
            const int y = L.stripTop() + r;
            painter.fillSolidRect({L.stripLeft(), y, L.stripLeft() + kStripWidth, y + 1}, c);
        }
    }
    if (L.noDataSwatch && rows > 0) {
        painter.fillSolidRect(
            {L.stripLeft(), L.swatchBoxTop() + 1, L.stripLeft() + kStripWidth, L.swatchBoxBottom()},
            gdi::kNoDataColor);
        // With the readout on, the readout labels the swatch when the pointer is over a hole.
        if (!view.showValue) {
            const gdi::Size size = painter.textExtent(kNoDataText);
            painter.textOut(L.labelLeft(), L.swatchMiddle() - size.height / 2, kNoDataText);
        }
    }
    const gdi::SavedAttributes saved(painter);
    painter.selectPen(gdi::Pen::solid(gdi::kBlack));
    const int count = std::min(grid.levelCount, static_cast<int>(grid.levels.size()));
    if (!view.showValue && levelLabelsFit(L, count, grid, painter.textExtent("0").height)) {
        const std::vector<std::string> texts = levelLabelTexts(painter, grid, L, count);
        for (int l = 0; l < count; ++l) {
            const std::string& text = texts[static_cast<std::size_t>(l)];
            const gdi::Size size = painter.textExtent(text);
            const int t = levelTick(L, l, grid);
            painter.textOut(L.labelLeft(), t - size.height / 2, text);
            painter.moveTo(L.tickLeft(), t);
            painter.lineTo(L.tickEnd(), t);
        }
    }
}

}  // namespace terrava

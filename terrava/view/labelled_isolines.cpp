#include "terrava/view/labelled_isolines.h"

#include <algorithm>

#include "platform/base/progress.h"
#include "platform/base/readable_number.h"
#include "terrava/isolines/cell_isoline_traversal.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

// The levels' values, then the user levels'.
std::vector<double> valuesOf(const GridFunction& grid, const TerravaViewState& view) {
    const int count = std::min(grid.levelCount, static_cast<int>(grid.levels.size()));
    std::vector<double> values(grid.levels.begin(), grid.levels.begin() + std::max(count, 0));
    values.insert(values.end(), view.userLevels.begin(), view.userLevels.end());
    return values;
}

// Each segment of the isoline of value, in drawing coordinates (at the margin's corner).
template <typename Each>
void forEachPixelSegment(CellIsolineBuilder& builder, const GridFunction& grid, bool parabolic,
                         double value, Each&& each) {
    builder.forEachSegment(parabolic, value, [&](const Line& line) {
        const gdi::Point a = mapPixelOf(grid, line.p1);
        const gdi::Point b = mapPixelOf(grid, line.p2);
        each(gdi::Point{a.x + kMapMargin, a.y + kMapMargin},
             gdi::Point{b.x + kMapMargin, b.y + kMapMargin});
    });
}

}  // namespace

std::vector<labels::LevelLayout> labelledIsolines(const gdi::Painter& measure,
                                                  const GridFunction& grid,
                                                  const TerravaViewState& view,
                                                  std::size_t maxSegments) {
    const PictureLayout L = layoutOf(view);
    if (!grid.hasNodes() || !L.hasMap()) return {};
    const int count = std::min(grid.levelCount, static_cast<int>(grid.levels.size()));
    const std::vector<double> values = valuesOf(grid, view);
    // The legend's own texts, so that a line and its legend row read alike.
    const std::vector<std::string> texts = levelLabelTexts(measure, grid, L, count);
    // Inside the map's border (drawn with the readout on columns mapLeft and mapRight, rows
    // mapTop and mapBottom). The segments sit at the margin's corner, and the axes move the
    // map (the painter's origin) right by shift: the frame and the legend are seen from there.
    const int shift = L.mapLeft() - kMapMargin;
    const gdi::Rect map{L.mapLeft() + 1 - shift, L.mapTop() + 1, L.mapRight() - shift,
                        L.mapBottom()};
    const gdi::Rect legend{L.legendLeft() - shift, L.legendTop(), L.legendRight() + 1 - shift,
                           L.legendBottom() + 1};
    labels::LevelLayouter layouter(map, {legend}, measure, {}, maxSegments);
    CellIsolineBuilder builder(grid);
    builder.prepareBlocks();
    // One level's segments at a time: the layout keeps only what it lays out.
    for (std::size_t k = 0; k < values.size(); ++k) {
        base::reportStep(k, values.size());
        labels::LevelInput input;
        if (k < static_cast<std::size_t>(count)) {
            input.text = texts[k];
            input.penWidth = grid.isIndexLevel(k) ? 2 : 1;
        } else {
            // Written to fit as the levels' labels are (a value of 1e30 has 31 digits in "%.4f").
            input.text = base::valueLabel(values[k], kLegendDecimals, labelFits(measure, L));
        }
        labels::LevelCollector collector{input, layouter.room()};
        if (collector.room > 0) {
            forEachPixelSegment(builder, grid, view.useParabolic, values[k],
                                [&](gdi::Point a, gdi::Point b) { collector.add(a, b); });
        }
        layouter.add(input, collector.room == 0 || collector.over);
    }
    return layouter.take();
}

void drawLabelledIsolines(gdi::Painter& painter, const GridFunction& grid,
                          const TerravaViewState& view, std::size_t maxSegments) {
    const std::vector<labels::LevelLayout> layout =
        labelledIsolines(painter, grid, view, maxSegments);
    labels::drawLevelLines(painter, layout, gdi::kBlack);
    const std::vector<double> values = valuesOf(grid, view);
    // The levels past the labels' budget, whole, found again one at a time.
    if (!layout.empty() && !layout.back().labelled) {
        const gdi::SavedAttributes saved(painter);
        CellIsolineBuilder builder(grid);
        builder.prepareBlocks();
        for (std::size_t k = 0; k < layout.size() && k < values.size(); ++k) {
            if (layout[k].labelled) continue;
            base::reportStep(0, 0);
            painter.selectPen(gdi::Pen::solid(gdi::kBlack, layout[k].penWidth));
            forEachPixelSegment(builder, grid, view.useParabolic, values[k],
                                [&](gdi::Point a, gdi::Point b) {
                                    if (a != b) labels::drawSegment(painter, a, b);
                                });
        }
    }
    drawIsolineMarks(painter, grid, {view.useParabolic, view.showControlPoints, view.showHachures},
                     values);
    labels::drawLevelTexts(painter, layout, gdi::kBlack);
}

}  // namespace terrava

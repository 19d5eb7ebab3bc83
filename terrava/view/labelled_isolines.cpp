#include "terrava/view/labelled_isolines.h"

#include <algorithm>

#include "platform/cli/readable_number.h"
#include "terrava/isolines/cell_isoline_builder.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"
#include "terrava/view/view_drawing.h"

namespace terrava {

std::vector<labels::LevelLayout> labelledIsolines(const gdi::Painter& measure,
                                                  const GridFunction& grid,
                                                  const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    if (!grid.hasNodes() || !L.hasMap()) return {};
    const int count = std::min(grid.levelCount, static_cast<int>(grid.levels.size()));
    const std::vector<double> levels(grid.levels.begin(), grid.levels.begin() + std::max(count, 0));
    const std::vector<std::string> texts = cli::levelLabels(levels, kLegendDecimals);
    std::vector<labels::LevelInput> inputs;
    inputs.reserve(levels.size() + view.userLevels.size());
    CellIsolineBuilder builder(grid);
    builder.prepareBlocks();
    auto add = [&](double value, std::string text, int penWidth) {
        labels::LevelInput& in = inputs.emplace_back();
        in.text = std::move(text);
        in.penWidth = penWidth;
        builder.forEachSegment(view.useParabolic, value, [&](const Line& line) {
            const gdi::Point a = mapPixelOf(grid, line.p1);
            const gdi::Point b = mapPixelOf(grid, line.p2);
            in.segments.push_back(
                {{a.x + kMapMargin, a.y + kMapMargin}, {b.x + kMapMargin, b.y + kMapMargin}});
        });
    };
    for (std::size_t k = 0; k < levels.size(); ++k) {
        add(levels[k], texts[k], labels::indexPenWidth(k));
    }
    for (double v : view.userLevels) add(v, cli::valueLabel(v, kLegendDecimals), 1);
    const gdi::Rect map{L.mapLeft(), L.mapTop(), L.mapRight(), L.mapBottom()};
    const gdi::Rect legend{L.legendLeft(), L.legendTop(), L.legendRight() + 1,
                           L.legendBottom() + 1};
    return labels::layoutLevels(inputs, map, {legend}, measure);
}

void drawLabelledIsolines(gdi::Painter& painter, const GridFunction& grid,
                          const TerravaViewState& view) {
    const std::vector<labels::LevelLayout> layout = labelledIsolines(painter, grid, view);
    labels::drawLevelLines(painter, layout, gdi::kBlack);
    std::vector<double> values(
        grid.levels.begin(),
        grid.levels.begin() +
            std::max(0, std::min(grid.levelCount, static_cast<int>(grid.levels.size()))));
    values.insert(values.end(), view.userLevels.begin(), view.userLevels.end());
    drawIsolineMarks(painter, grid, {view.useParabolic, view.showControlPoints, view.showHachures},
                     values);
    labels::drawLevelTexts(painter, layout, gdi::kBlack);
}

}  // namespace terrava

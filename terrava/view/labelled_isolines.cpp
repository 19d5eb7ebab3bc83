#include "terrava/view/labelled_isolines.h"

#include <algorithm>
#include <new>

#include "platform/base/parallel.h"
#include "platform/base/readable_number.h"
#include "terrava/isolines/cell_isoline_builder.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

// Below this many nodes times values a second thread costs more than it saves.
constexpr double kThreadedLabelWork = 1 << 20;
constexpr int kMostLabelThreads = 2;

}  // namespace

std::vector<labels::LevelLayout> labelledIsolines(const gdi::Painter& measure,
                                                  const GridFunction& grid,
                                                  const TerravaViewState& view, int threadCount) {
    const PictureLayout L = layoutOf(view);
    if (!grid.hasNodes() || !L.hasMap()) return {};
    const int count = std::min(grid.levelCount, static_cast<int>(grid.levels.size()));
    const std::vector<double> levels(grid.levels.begin(), grid.levels.begin() + std::max(count, 0));
    // The legend's own texts, so that a line and its legend row read alike.
    const std::vector<std::string> texts = levelLabelTexts(measure, grid, L, count);
    std::vector<labels::LevelInput> inputs(levels.size() + view.userLevels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        inputs[k].text = texts[k];
        inputs[k].penWidth = labels::indexPenWidth(k);
    }
    for (std::size_t u = 0; u < view.userLevels.size(); ++u) {
        // Written to fit as the levels' labels are (a value of 1e30 has 31 digits in "%.4f").
        inputs[levels.size() + u].text =
            base::valueLabel(view.userLevels[u], kLegendDecimals, labelFits(measure, L));
    }
    std::vector<double> values = levels;
    values.insert(values.end(), view.userLevels.begin(), view.userLevels.end());
    CellIsolineBuilder builder(grid);
    builder.prepareBlocks();
    // The segments of value k, on the builder of the worker that takes it.
    auto collect = [&](int threads) {
        std::vector<CellIsolineBuilder> builders(static_cast<std::size_t>(threads), builder);
        base::runTasks(static_cast<int>(values.size()), threads, [&](int k, int worker) {
            std::vector<labels::PixelSegment>& out = inputs[static_cast<std::size_t>(k)].segments;
            builders[static_cast<std::size_t>(worker)].forEachSegment(
                view.useParabolic, values[static_cast<std::size_t>(k)], [&](const Line& line) {
                    const gdi::Point a = mapPixelOf(grid, line.p1);
                    const gdi::Point b = mapPixelOf(grid, line.p2);
                    out.push_back({{a.x + kMapMargin, a.y + kMapMargin},
                                   {b.x + kMapMargin, b.y + kMapMargin}});
                });
        });
    };
    // Large grids share the values among threads; each value's segments are the same either
    // way. Out of memory on several threads, the values are collected again on one (with
    // less memory taken), and out of memory there the caller is told.
    const double work =
        static_cast<double>(grid.nodeCountX) * grid.nodeCountY * static_cast<double>(values.size());
    const int threads =
        base::threadCountFor(threadCount, work, kThreadedLabelWork, kMostLabelThreads);
    if (threads >= 2) {
        try {
            collect(threads);
        } catch (const std::bad_alloc&) {
            for (auto& in : inputs) {
                in.segments.clear();
                in.segments.shrink_to_fit();
            }
            collect(1);
        }
    } else {
        collect(1);
    }
    // Inside the map's border (drawn with the readout on columns mapLeft and mapRight, rows
    // mapTop and mapBottom). The segments sit at the margin's corner, and the axes move the
    // map (the painter's origin) right by shift: the frame and the legend are seen from there.
    const int shift = L.mapLeft() - kMapMargin;
    const gdi::Rect map{L.mapLeft() + 1 - shift, L.mapTop() + 1, L.mapRight() - shift,
                        L.mapBottom()};
    const gdi::Rect legend{L.legendLeft() - shift, L.legendTop(), L.legendRight() + 1 - shift,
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

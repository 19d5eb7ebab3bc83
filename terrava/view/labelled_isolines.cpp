#include "terrava/view/labelled_isolines.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

#include "platform/base/readable_number.h"
#include "platform/base/usable_cores.h"
#include "terrava/isolines/cell_isoline_builder.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

// Below this many nodes times values a second thread costs more than it saves.
constexpr double kThreadedLabelWork = 1 << 20;

}  // namespace

std::vector<labels::LevelLayout> labelledIsolines(const gdi::Painter& measure,
                                                  const GridFunction& grid,
                                                  const TerravaViewState& view) {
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
    // The segments of the values first, last, ... stepping by `stride`, on a builder of its own.
    auto collect = [&](std::size_t first, std::size_t stride) {
        CellIsolineBuilder own = builder;
        for (std::size_t k = first; k < values.size(); k += stride) {
            std::vector<gdi::PixelSegment>& out = inputs[k].segments;
            own.forEachSegment(view.useParabolic, values[k], [&](const Line& line) {
                const gdi::Point a = mapPixelOf(grid, line.p1);
                const gdi::Point b = mapPixelOf(grid, line.p2);
                out.push_back(
                    {{a.x + kMapMargin, a.y + kMapMargin}, {b.x + kMapMargin, b.y + kMapMargin}});
            });
        }
    };
    // Large grids share the levels between two threads; each level's segments are the same
    // either way. Nothing may escape the second thread: without memory it leaves its levels
    // to this one.
    const double work =
        static_cast<double>(grid.nodeCountX) * grid.nodeCountY * static_cast<double>(values.size());
    bool shared = false;
    if (work >= kThreadedLabelWork && values.size() >= 2 && base::usableCores() >= 2) {
        bool secondDone = false;
        try {
            std::thread second([&] {
                try {
                    collect(1, 2);
                    secondDone = true;
                } catch (const std::bad_alloc&) {
                }
            });
            collect(0, 2);
            second.join();
            shared = true;
        } catch (const std::system_error&) {
            // No thread to be had: one pass below.
        }
        if (shared && !secondDone) {
            for (std::size_t k = 1; k < values.size(); k += 2) inputs[k].segments.clear();
            collect(1, 2);
        }
    }
    if (!shared) {
        for (auto& in : inputs) in.segments.clear();
        collect(0, 1);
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

#include "terrava/isolines/isoline_drawing.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/base/parallel.h"
#include "platform/base/progress.h"
#include "terrava/isolines/banded_isolines.h"
#include "terrava/isolines/cell_isoline_traversal.h"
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

// The segment's control points, its line unless withLine is false, and its hachure.
void drawSegment(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 gdi::Point a, gdi::Point b, bool withLine = true) {
    if (switches.showControlPoints) {
        painter.ellipse(controlPointBox(a));
        painter.ellipse(controlPointBox(b));
    }
    if (withLine) {
        painter.moveTo(a.x + kMapMargin, a.y + kMapMargin);
        painter.lineTo(b.x + kMapMargin, b.y + kMapMargin);
    }
    if (switches.showHachures) drawHachure(painter, grid, a, b);
}

// The segments of every level within columns of cells [begin, end), one list per level.
void collectSegments(CellIsolineBuilder& builder, bool parabolic, std::span<const double> levels,
                     int begin, int end, std::vector<std::vector<gdi::PixelSegment>>& out) {
    const GridFunction& grid = builder.grid;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        std::vector<gdi::PixelSegment>& list = out[k];
        builder.forEachSegment(
            parabolic, levels[k],
            [&](const Line& line) {
                list.push_back({mapPixelOf(grid, line.p1), mapPixelOf(grid, line.p2)});
            },
            begin, end);
    }
}

// Below this many cells times levels a second thread costs more than it saves.
constexpr double kThreadedWork = 1 << 18;
constexpr int kMostThreads = 8;

}  // namespace

void drawIsolines(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                  std::span<const double> userLevels, int threadCount) {
    if (!grid.hasNodes()) return;
    std::vector<double> levels;
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        levels.push_back(grid.levels[k]);
    }
    levels.insert(levels.end(), userLevels.begin(), userLevels.end());
    const int columns = grid.nodeCountX - 1;
    const double work = static_cast<double>(columns) * (grid.nodeCountY - 1) * levels.size();
    const int threads =
        std::min(base::threadCountFor(threadCount, work, kThreadedWork, kMostThreads), columns);
    if (threads >= 2 && drawingOrderFree(painter, switches) &&
        drawIsolinesInBands(painter, grid, switches.useParabolic, levels, threads)) {
        return;
    }
    const gdi::SavedAttributes saved(painter);
    painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    builder.prepareBlocks();
    // The segments are found on several threads, each part a run of columns of cells, and
    // drawn afterwards in the order of a single pass: level by level, the parts in turn. One
    // level's segments are held at a time, so a picture of many levels (a vector export, which
    // needs this order) takes no more memory than its busiest level.
    std::size_t done = 0;  // the levels drawn
    if (threads >= 2) {
        std::vector<std::vector<std::vector<gdi::PixelSegment>>> parts;  // [part][0]
        std::vector<CellIsolineBuilder> builders;
        const auto columnOf = [&](int part) {
            return static_cast<int>(static_cast<long long>(columns) * part / threads);
        };
        // The level's segments, or false without memory for them (the rest in one pass).
        const auto collect = [&](std::size_t k) {
            try {
                if (parts.empty()) {
                    parts.assign(static_cast<std::size_t>(threads),
                                 std::vector<std::vector<gdi::PixelSegment>>(1));
                    for (int t = 0; t < threads; ++t) builders.push_back(builder);
                }
                for (auto& part : parts) part[0].clear();
                base::runTasks(threads, threads, [&](int part, int worker) {
                    collectSegments(builders[static_cast<std::size_t>(worker)],
                                    switches.useParabolic, std::span(&levels[k], 1), columnOf(part),
                                    columnOf(part + 1), parts[static_cast<std::size_t>(part)]);
                });
                return true;
            } catch (const std::bad_alloc&) {
                parts.clear();
                builders.clear();
                return false;
            }
        };
        for (; done < levels.size() && collect(done); ++done) {
            base::reportStep(done, levels.size());
            for (const auto& part : parts) {
                for (const gdi::PixelSegment& s : part[0])
                    drawSegment(painter, grid, switches, s.a, s.b);
            }
        }
    }
    for (; done < levels.size(); ++done) {
        base::reportStep(done, levels.size());
        builder.forEachSegment(switches.useParabolic, levels[done], [&](const Line& line) {
            drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1),
                        mapPixelOf(grid, line.p2));
        });
    }
}

void drawIsoline(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 double level) {
    if (!grid.hasNodes()) return;
    const gdi::SavedAttributes saved(painter);
    painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
        drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1), mapPixelOf(grid, line.p2));
    });
}

void drawIsolineMarks(gdi::Painter& painter, const GridFunction& grid,
                      const IsolineSwitches& switches, std::span<const double> levels) {
    if (!grid.hasNodes() || !(switches.showControlPoints || switches.showHachures)) return;
    const gdi::SavedAttributes saved(painter);
    painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    for (double level : levels) {
        base::reportStep(0, 0);
        builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
            drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1),
                        mapPixelOf(grid, line.p2), false);
        });
    }
}

}  // namespace terrava

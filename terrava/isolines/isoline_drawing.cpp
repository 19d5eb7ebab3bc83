#include "terrava/isolines/isoline_drawing.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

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

// The ends of one segment as map pixels.
struct PixelSegment {
    gdi::Point a, b;
};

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

// The segments of every level within columns of cells [begin, end), one list per level;
// false, the lists emptied, when they do not fit in memory (nothing may escape a thread).
bool collectSegments(const CellIsolineBuilder& builder, bool parabolic,
                     std::span<const double> levels, int begin, int end,
                     std::vector<std::vector<PixelSegment>>& out) {
    try {
        CellIsolineBuilder own = builder;
        const GridFunction& grid = own.grid;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            std::vector<PixelSegment>& list = out[k];
            own.forEachSegment(
                parabolic, levels[k],
                [&](const Line& line) {
                    list.push_back({mapPixelOf(grid, line.p1), mapPixelOf(grid, line.p2)});
                },
                begin, end);
        }
        return true;
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
}

// Below this many cells times levels a second thread costs more than it saves.
constexpr double kThreadedWork = 1 << 18;

// Whether the picture comes out the same in whatever order the segments are drawn: lines
// only, painted over with one solid pen, and no vector document to keep in order.
bool orderFree(const gdi::Painter& painter, const IsolineSwitches& switches) {
    const gdi::Pen& pen = painter.pen();
    return !switches.showControlPoints && !switches.showHachures && painter.recorder() == nullptr &&
           painter.rasterOp() == gdi::RasterOp::CopyPen &&
           (pen.style == gdi::PenStyle::Solid ||
            (pen.style != gdi::PenStyle::Null && pen.width > 1));
}

// One half of the map's columns of cells, drawn by its own painter into its own band of
// surface columns, so that the halves never write the same pixel. Segments that reach
// into the other band are kept for a whole drawing afterwards.
struct HalfMap {
    int firstColumn;
    int endColumn;
    gdi::Rect band;  // surface pixels
    std::vector<PixelSegment> crossing;
    bool done = false;
};

void drawHalf(const CellIsolineBuilder& builder, bool parabolic, std::span<const double> levels,
              const gdi::Painter& painter, gdi::Surface& surface, HalfMap& half) {
    try {
        CellIsolineBuilder own = builder;
        // A segment whose ends fall on one pixel draws nothing either way round, so only
        // the others are oriented.
        own.setOrientsSegments(false);
        const GridFunction& grid = own.grid;
        gdi::Painter bandPainter(surface);
        bandPainter.selectPen(painter.pen());
        bandPainter.setOrigin(painter.origin());
        bandPainter.setClip(painter.clipBox().intersected(half.band));
        const gdi::Point origin = painter.origin();
        // The band in map pixels, less a 2-pixel pen's reach (one pixel right of the line)
        // and one pixel more for good measure.
        const int low = half.band.left - origin.x - kMapMargin + 2;
        const int high = half.band.right - origin.x - kMapMargin - 3;
        own.forEachSegmentOfLevels(
            parabolic, levels,
            [&](const Line& segment) {
                gdi::Point a = mapPixelOf(grid, segment.p1);
                gdi::Point b = mapPixelOf(grid, segment.p2);
                if (a == b) return;
                Line line = segment;
                if (own.orientSegment(line)) std::swap(a, b);
                if (std::min(a.x, b.x) < low || std::max(a.x, b.x) > high) {
                    half.crossing.push_back({a, b});
                }
                bandPainter.moveTo(a.x + kMapMargin, a.y + kMapMargin);
                bandPainter.lineTo(b.x + kMapMargin, b.y + kMapMargin);
            },
            half.firstColumn, half.endColumn);
        half.done = true;
    } catch (const std::bad_alloc&) {
        half.crossing.clear();
    }
}

// The segments of every level found and drawn on two threads, each half of the map into
// its own band; false, with nothing or part of the picture drawn, when that cannot be had.
bool drawOnTwoThreads(gdi::Painter& painter, const CellIsolineBuilder& builder,
                      const GridFunction& grid, bool parabolic, std::vector<double> levels) {
    std::erase_if(levels, [](double v) { return v != v; });  // a NaN level has no isoline
    std::sort(levels.begin(), levels.end());
    const int columns = grid.nodeCountX - 1;
    const int middle = columns / 2;
    const gdi::Point origin = painter.origin();
    const int split =
        mapPixelOf(grid, {grid.xMin + (grid.xMax - grid.xMin) * middle / columns, grid.yMin}).x +
        kMapMargin + origin.x;
    const gdi::Rect clip = painter.clipBox();
    gdi::Surface& surface = painter.surface();
    HalfMap left{0, middle, {clip.left, clip.top, std::max(clip.left, split), clip.bottom}, {}};
    HalfMap right{
        middle, columns, {std::min(split, clip.right), clip.top, clip.right, clip.bottom}, {}};
    try {
        std::thread second([&] { drawHalf(builder, parabolic, levels, painter, surface, right); });
        drawHalf(builder, parabolic, levels, painter, surface, left);
        second.join();
    } catch (const std::system_error&) {
        return false;
    }
    if (!left.done || !right.done) return false;
    for (const HalfMap* half : {&left, &right}) {
        for (const PixelSegment& s : half->crossing) {
            painter.moveTo(s.a.x + kMapMargin, s.a.y + kMapMargin);
            painter.lineTo(s.b.x + kMapMargin, s.b.y + kMapMargin);
        }
    }
    return true;
}

}  // namespace

void drawIsolines(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                  std::span<const double> userLevels) {
    if (!grid.hasNodes()) return;
    std::vector<double> levels;
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        levels.push_back(grid.levels[k]);
    }
    levels.insert(levels.end(), userLevels.begin(), userLevels.end());
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    builder.prepareBlocks();
    const int columns = grid.nodeCountX - 1;
    const double work = static_cast<double>(columns) * (grid.nodeCountY - 1) * levels.size();
    const bool threads =
        work >= kThreadedWork && std::thread::hardware_concurrency() >= 2 && columns >= 2;
    if (threads && orderFree(painter, switches) &&
        drawOnTwoThreads(painter, builder, grid, switches.useParabolic, levels)) {
        painter.selectBrush(previous);
        return;
    }
    // The segments are found on two threads, the right-hand columns of cells on the second,
    // and drawn afterwards in the order of a single pass: level by level, columns in turn.
    std::vector<std::vector<PixelSegment>> left(levels.size()), right(levels.size());
    const int middle = columns / 2;
    bool split = false;
    if (threads) {
        bool rightDone = false;
        try {
            std::thread second([&] {
                rightDone =
                    collectSegments(builder, switches.useParabolic, levels, middle, columns, right);
            });
            const bool leftDone =
                collectSegments(builder, switches.useParabolic, levels, 0, middle, left);
            second.join();
            split = leftDone && rightDone;
        } catch (const std::system_error&) {
            // No thread to be had: one pass below.
        }
        if (!split) {
            left.clear();
            right.clear();
        }
    }
    if (!split) {
        for (double level : levels) {
            builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
                drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1),
                            mapPixelOf(grid, line.p2));
            });
        }
    } else {
        for (std::size_t k = 0; k < levels.size(); ++k) {
            for (const auto* half : {&left[k], &right[k]}) {
                for (const PixelSegment& s : *half) drawSegment(painter, grid, switches, s.a, s.b);
            }
        }
    }
    painter.selectBrush(previous);
}

void drawIsoline(gdi::Painter& painter, const GridFunction& grid, const IsolineSwitches& switches,
                 double level) {
    if (!grid.hasNodes()) return;
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
        drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1), mapPixelOf(grid, line.p2));
    });
    painter.selectBrush(previous);
}

void drawIsolineMarks(gdi::Painter& painter, const GridFunction& grid,
                      const IsolineSwitches& switches, std::span<const double> levels) {
    if (!grid.hasNodes() || !(switches.showControlPoints || switches.showHachures)) return;
    const gdi::Brush previous = painter.selectBrush(gdi::Brush::solid(kControlPointColor));
    CellIsolineBuilder builder(grid);
    for (double level : levels) {
        builder.forEachSegment(switches.useParabolic, level, [&](const Line& line) {
            drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1),
                        mapPixelOf(grid, line.p2), false);
        });
    }
    painter.selectBrush(previous);
}

}  // namespace terrava

#include "terrava/isolines/isoline_drawing.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <optional>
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

// mapPixelOf for the points of the segments in turn: neighbouring segments share ends (a
// triangle's with the next triangle's, a cell's top edge with the bottom edge of the cell
// above), so the last few points and their pixels are kept. Equal points give equal
// pixels (the two zeros alike), so this changes no pixel.
class RecentPixels {
public:
    explicit RecentPixels(const GridFunction& grid) : grid_(grid) {}
    gdi::Point operator()(const DPoint& p) {
        for (int i = 0; i < kKept; ++i) {
            if (points_[i].x == p.x && points_[i].y == p.y) return pixels_[i];
        }
        const gdi::Point pixel = mapPixelOf(grid_, p);
        points_[next_] = p;
        pixels_[next_] = pixel;
        next_ = (next_ + 1) % kKept;
        return pixel;
    }

private:
    static constexpr int kKept = 4;
    const GridFunction& grid_;
    // NaN points, which never compare equal, until filled.
    DPoint points_[kKept] = {{kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}};
    gdi::Point pixels_[kKept] = {};
    int next_ = 0;
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
};

// Below this many cells times levels a second thread costs more than it saves.
constexpr double kThreadedWork = 1 << 18;
// Each level's columns of cells are found in this many pieces (fewer on narrow grids).
constexpr int kPiecesPerLevel = 16;

// The segments of every level found on two threads while the calling thread draws: the
// work is handed out piece by piece (a level's columns of cells in kPiecesPerLevel pieces,
// level after level), and a level is drawn, its pieces in column order, as soon as all of
// them are in, so the picture is drawn in the order of a single pass. The calling thread
// finds segments itself while the next level is not complete.
class TwoThreadIsolines {
public:
    TwoThreadIsolines(const CellIsolineBuilder& builder, bool parabolic,
                      std::span<const double> levels, int columns)
        : builder_(builder),
          parabolic_(parabolic),
          levels_(levels),
          columns_(columns),
          pieces_(std::min(kPiecesPerLevel, columns)),
          lists_(levels.size() * pieces_),
          piecesDone_(levels.size()) {}

    // Draws the levels in order; returns how many were drawn (all but those after the
    // first one that ran out of memory, which a single pass then draws).
    template <typename Draw>
    std::size_t run(Draw&& draw) {
        std::thread second;
        try {
            second = std::thread([this] { work(false, 0); });
        } catch (const std::system_error&) {
            return 0;  // no thread to be had: the caller draws every level in one pass
        }
        std::size_t drawn = 0;
        try {
            drawn = work(true, 0, draw);
        } catch (...) {
            failed_ = true;  // a drawing error: the second thread stops before it goes on
            second.join();
            throw;
        }
        second.join();
        return drawn;
    }

private:
    // Takes pieces until none is left; the drawing thread also draws each complete level
    // in turn. Returns how many levels were drawn.
    std::size_t work(bool drawing, std::size_t drawn) {
        return work(drawing, drawn, [](const PixelSegment&) {});
    }
    template <typename Draw>
    std::size_t work(bool drawing, std::size_t drawn, Draw&& draw) {
        const std::size_t levelCount = levels_.size();
        std::optional<CellIsolineBuilder> own;
        try {
            own.emplace(builder_);
        } catch (const std::bad_alloc&) {
            failed_ = true;
        }
        while (!failed_) {
            if (drawing && drawn < levelCount) {
                // The counter is read before the check, so a piece finished in between wakes
                // the wait below.
                const int seen = finished_.load(std::memory_order_acquire);
                if (piecesDone_[drawn].load(std::memory_order_acquire) == pieces_) {
                    for (int p = 0; p < pieces_; ++p) {
                        std::vector<PixelSegment>& list = lists_[drawn * pieces_ + p];
                        for (const PixelSegment& s : list) draw(s);
                        std::vector<PixelSegment>().swap(list);
                    }
                    ++drawn;
                    continue;
                }
                if (!findPiece(*own)) {
                    if (failed_) break;
                    finished_.wait(seen, std::memory_order_acquire);
                }
                continue;
            }
            if (drawing || !findPiece(*own)) break;
        }
        if (!drawing) {
            finished_.fetch_add(1, std::memory_order_release);
            finished_.notify_all();
        }
        return drawn;
    }

    // Finds the segments of the next piece not yet taken; false when none is left or
    // memory ran out (failed_ then set).
    bool findPiece(CellIsolineBuilder& own) {
        const int total = static_cast<int>(levels_.size()) * pieces_;
        const int task = next_.fetch_add(1, std::memory_order_relaxed);
        if (task >= total) return false;
        const int k = task / pieces_;
        const int p = task % pieces_;
        const int begin = static_cast<int>(static_cast<long long>(columns_) * p / pieces_);
        const int end = static_cast<int>(static_cast<long long>(columns_) * (p + 1) / pieces_);
        std::vector<PixelSegment>& list = lists_[k * pieces_ + p];
        const GridFunction& grid = own.grid;
        RecentPixels recent(grid);
        try {
            own.forEachSegment(
                parabolic_, levels_[k],
                [&](const Line& line) {
                    list.push_back({recent(line.p1), recent(line.p2)});
                },
                begin, end);
        } catch (const std::bad_alloc&) {
            failed_ = true;
        }
        if (!failed_) piecesDone_[k].fetch_add(1, std::memory_order_release);
        finished_.fetch_add(1, std::memory_order_release);
        finished_.notify_all();
        return !failed_;
    }

    const CellIsolineBuilder& builder_;
    const bool parabolic_;
    const std::span<const double> levels_;
    const int columns_;
    const int pieces_;
    std::vector<std::vector<PixelSegment>> lists_;  // per level, then per piece
    std::vector<std::atomic<int>> piecesDone_;      // per level
    std::atomic<int> next_{0};                      // the next piece to take
    std::atomic<int> finished_{0};                  // pieces finished, and the second thread
    std::atomic<bool> failed_{false};
};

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
    std::size_t drawn = 0;
    if (work >= kThreadedWork && std::thread::hardware_concurrency() >= 2 && columns >= 2) {
        std::optional<TwoThreadIsolines> threads;
        try {
            threads.emplace(builder, switches.useParabolic, levels, columns);
        } catch (const std::bad_alloc&) {
            // No room for the lists: one pass below.
        }
        if (threads) {
            drawn = threads->run(
                [&](const PixelSegment& s) { drawSegment(painter, grid, switches, s.a, s.b); });
        }
    }
    // One pass over the levels not drawn yet.
    for (std::size_t k = drawn; k < levels.size(); ++k) {
        builder.forEachSegment(switches.useParabolic, levels[k], [&](const Line& line) {
            drawSegment(painter, grid, switches, mapPixelOf(grid, line.p1),
                        mapPixelOf(grid, line.p2));
        });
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

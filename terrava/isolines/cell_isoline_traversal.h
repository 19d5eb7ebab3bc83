/*
 * Two walks drive buildCell over the grid and hand each segment to a visitor as it is found. The
 * single-level walk tests runs against the ranges stored by prepareBlocks, while the many-level
 * walk computes each run's range on the spot and narrows its sorted levels by it. Both drain
 * nextSegment before the next buildCell, which empties the builder's lists. Those lists are shared
 * state, so a builder can serve only one walk at a time, and a visitor must not start another on
 * it.
 */
#pragma once
// The walks of CellIsolineBuilder over the cells of a whole grid, or of a range of its
// columns, with the runs of cells that cannot hold a level passed over.

#include <algorithm>
#include <limits>
#include <span>

#include "terrava/isolines/cell_isoline_builder.h"

namespace terrava {

template <typename Visit>
void CellIsolineBuilder::forEachSegment(bool parabolic, double level, Visit&& visit,
                                        int columnBegin, int columnEnd) {
    if (!grid.hasNodes()) return;
    // Must come before the loop, because blockCannotHoldPoint reads the stored ranges; with
    // shortcuts off they are not read here.
    if (shortcuts_) prepareBlocks();
    const int cellsY = grid.nodeCountY - 1;
    if (columnEnd < 0) columnEnd = grid.nodeCountX - 1;
    Line line;
    for (int ix = columnBegin; ix < columnEnd; ++ix) {
        for (int b = 0; b < blocksPerColumn_; ++b) {
            const int first = b * kBlockCells;
            // The last run may be short: with 20 cells up a column, run 2 covers cells 16 to 19,
            // not 16 to 23.
            const int last = std::min(first + kBlockCells, cellsY);
            if (shortcuts_ && blockCannotHoldPoint(ix, b, parabolic, level)) continue;
            for (int iy = first; iy < last; ++iy) {
                buildCell(ix, iy, parabolic, level);
                while (nextSegment(line)) visit(line);
            }
        }
    }
}

template <typename Visit>
void CellIsolineBuilder::forEachSegmentOfLevels(bool parabolic,
                                                std::span<const double> sortedLevels, Visit&& visit,
                                                int columnBegin, int columnEnd) {
    if (!grid.hasNodes() || sortedLevels.empty()) return;
    const int cellsY = grid.nodeCountY - 1;
    Line line;
    for (int ix = columnBegin; ix < columnEnd; ++ix) {
        const double* left = grid.values[ix];
        const double* right = grid.values[ix + 1];
        for (int b = 0; b < blocksPerColumn_; ++b) {
            auto first = sortedLevels.begin();
            auto last = sortedLevels.end();
            // Stays NaN when the run is not tested, and blockRange also returns NaN for a run with
            // a non-finite corner.
            double margin = std::numeric_limits<double>::quiet_NaN();  // no cell filter
            if (shortcuts_ && blockCanSkip(ix, b, parabolic)) {
                double low, high;
                blockRange(ix, b, low, high, margin);
                // Both bounds are inclusive: for a range of 2 to 5, levels 1, 2, 3, 5, 6 narrow to
                // 2, 3, 5.
                first = std::lower_bound(first, last, low);
                last = std::upper_bound(first, last, high);
                if (first == last) continue;
            }
            const int top = std::min((b + 1) * kBlockCells, cellsY);
            for (int iy = b * kBlockCells; iy < top; ++iy) {
                auto cellFirst = first;
                auto cellLast = last;
                // False only for NaN, so such a run builds every level it kept in each cell.
                // Otherwise, with corners from 2 to 3 and a margin of 0.1, levels 2, 3, 5 lose the
                // 5.
                if (margin == margin) {
                    const double lo = std::min(std::min(left[iy], right[iy]),
                                               std::min(left[iy + 1], right[iy + 1]));
                    const double hi = std::max(std::max(left[iy], right[iy]),
                                               std::max(left[iy + 1], right[iy + 1]));
                    while (cellFirst != cellLast && *cellFirst < lo - margin) ++cellFirst;
                    while (cellFirst != cellLast && *(cellLast - 1) > hi + margin) --cellLast;
                }
                for (auto level = cellFirst; level != cellLast; ++level) {
                    buildCell(ix, iy, parabolic, *level);
                    while (nextSegment(line)) visit(line);
                }
            }
        }
    }
}

}  // namespace terrava

/*
 * Passes the segments of the grid's own levels, then those of the caller's levels, to visit, all
 * traced by one builder.
 */
#include "terrava/isolines/isoline_segments.h"

#include "terrava/isolines/cell_isoline_traversal.h"

namespace terrava {
namespace {

void visitLevel(CellIsolineBuilder& builder, bool useParabolic, double level,
                const std::function<void(double, const Line&)>& visit) {
    builder.forEachSegment(useParabolic, level, [&](const Line& line) { visit(level, line); });
}

}  // namespace

void forEachIsolineSegment(const GridFunction& grid, bool useParabolic,
                           std::span<const double> userLevels,
                           const std::function<void(double value, const Line& segment)>& visit) {
    if (!grid.hasNodes()) return;
    CellIsolineBuilder builder(grid);
    // Both limits matter: levelCount may exceed the size of levels, and stopping at the smaller
    // one keeps the index inside the vector.
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        visitLevel(builder, useParabolic, grid.levels[k], visit);
    }
    // User levels need not lie within the value range or be sorted; they go to the builder as
    // given.
    for (double u : userLevels) visitLevel(builder, useParabolic, u, visit);
}

}  // namespace terrava

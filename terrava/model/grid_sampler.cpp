/*
 * Works out both axes' node lines once, so that look-ups only index them; a grid without nodes
 * gets none.
 */
#include "terrava/model/grid_sampler.h"

namespace terrava {

void GridSampler::Axis::build(double lowEnd, double highEnd, int nodeCount) {
    low = lowEnd;
    span = highEnd - lowEnd;
    n = nodeCount - 1;
    perUnit = n / span;
    bound.resize(static_cast<std::size_t>(n) + 1);
    line.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // Multiplying before dividing, as cellIndex does, keeps the rounding, and so the cell
        // found, identical.
        bound[i] = span * i / n;
        line[i] = bound[i] + low;
    }
}

GridSampler::GridSampler(const GridFunction& grid) : grid_(grid), hasNodes_(grid.hasNodes()) {
    if (!hasNodes_) return;
    columns_.build(grid.xMin, grid.xMax, grid.nodeCountX);
    rows_.build(grid.yMin, grid.yMax, grid.nodeCountY);
}

}  // namespace terrava

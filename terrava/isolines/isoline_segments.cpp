#include "terrava/isolines/isoline_segments.h"

#include "terrava/isolines/cell_isoline_builder.h"

namespace terrava {
namespace {

void visitLevel(const GridFunction& grid, bool useParabolic, double level,
                const std::function<void(double, const Line&)>& visit) {
    CellIsolineBuilder builder(grid);
    Line line;
    for (int ix = 0; ix <= grid.nodeCountX - 2; ++ix) {
        for (int iy = 0; iy <= grid.nodeCountY - 2; ++iy) {
            builder.buildCell(ix, iy, useParabolic, level);
            while (builder.nextSegment(line)) visit(level, line);
        }
    }
}

}  // namespace

void forEachIsolineSegment(const GridFunction& grid, bool useParabolic,
                           std::span<const double> userLevels,
                           const std::function<void(double value, const Line& segment)>& visit) {
    if (!grid.hasNodes()) return;
    for (int k = 0; k < grid.levelCount && k < static_cast<int>(grid.levels.size()); ++k) {
        visitLevel(grid, useParabolic, grid.levels[k], visit);
    }
    for (double u : userLevels) visitLevel(grid, useParabolic, u, visit);
}

}  // namespace terrava

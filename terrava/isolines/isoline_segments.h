#pragma once

#include <functional>
#include <span>

#include "terrava/isolines/line.h"
#include "terrava/model/grid_function.h"

namespace terrava {

// Every oriented segment the isoline drawing draws, in its order (the levels,
// then the user levels; cells with ix outer and iy inner; each cell's segments
// in turn), handed to visit with the value it belongs to.
void forEachIsolineSegment(const GridFunction& grid, bool useParabolic,
                           std::span<const double> userLevels,
                           const std::function<void(double value, const Line& segment)>& visit);

}  // namespace terrava

#pragma once
// Small rasters written by the tests themselves through GDAL.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_rasters.h"

namespace terrava::testing {

inline TestRaster makeRaster(int columns, int rows, std::vector<double> transform,
                             std::vector<float> values, std::optional<double> noData = {},
                             int epsg = 0) {
    return {columns, rows, std::move(transform), std::move(values), noData, epsg};
}

}  // namespace terrava::testing

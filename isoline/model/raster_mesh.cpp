#include "isoline/model/raster_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "platform/base/pixel_allocator.h"
#include "platform/raster/raster_files.h"

namespace isoline {

namespace {

// The coordinates as floats, or empty when two neighbours fall on one float.
std::vector<float> singleCoordinates(const std::vector<double>& coordinates) {
    std::vector<float> out(coordinates.size());
    for (std::size_t n = 0; n < coordinates.size(); ++n) {
        out[n] = static_cast<float>(coordinates[n]);
        // Neighbours that differ as doubles can round to one float: 16777216 and 16777217 both
        // become 16777216, since floats there are 2 apart.
        if (!std::isfinite(out[n]) || (n > 0 && !(out[n - 1] < out[n]))) return {};
    }
    return out;
}

}  // namespace

MeshReadResult meshFromRaster(const raster::RasterGrid& grid, int levelCount) try {
    MeshReadResult result;
    if (grid.minValue < -FLT_MAX || grid.maxValue > FLT_MAX) {
        result.reason = "the raster's values reach beyond single precision (3.4e38)";
        return result;
    }
    // Values that are not all zero but would be zero or subnormal as floats, or that differ but
    // not once they are floats, would show as one flat band.
    const float low = static_cast<float>(grid.minValue);
    const float high = static_cast<float>(grid.maxValue);
    if ((grid.minValue != 0 || grid.maxValue != 0) &&
        std::max(std::fabs(low), std::fabs(high)) < FLT_MIN) {
        result.reason =
            "the raster's values are too small for single precision (all below 1.2e-38 in "
            "size): they would show as one flat band";
        return result;
    }
    if (grid.minValue < grid.maxValue && low == high) {
        result.reason =
            "the raster's values differ by less than single precision tells apart: they would "
            "show as one flat band";
        return result;
    }
    std::vector<float> xs = singleCoordinates(grid.xs);
    std::vector<float> ys = singleCoordinates(grid.ys);
    if (xs.empty() || ys.empty()) {
        result.reason =
            "the raster's pixels are too small for their coordinates in single precision: "
            "neighbouring nodes fall on the same number";
        return result;
    }
    // NaN stays NaN: the no-data nodes are the mesh's holes.
    std::vector<float> values;
    values.reserve(grid.values.size());
    base::adviseHugePages(values.data(), values.capacity() * sizeof(float));
    values.assign(grid.values.begin(), grid.values.end());
    result.levelCount = levelCount;
    result.mesh = std::make_unique<Mesh>(std::move(xs), std::move(ys), std::move(values));
    return result;
} catch (const std::bad_alloc&) {
    MeshReadResult result;
    result.reason = "not enough memory for a mesh of this size";
    return result;
}

std::string reductionText(const MeshSource& source) {
    if (!source.raster) return {};
    return raster::reductionText(source.reduction, source.sourceColumns, source.sourceRows,
                                 source.columns, source.rows, source.overviewColumns,
                                 source.overviewRows);
}

}  // namespace isoline

// Feeds arbitrary bytes to the raster reader as the contents of a file held in GDAL's
// memory (/vsimem/). A refusal must name the file; a grid read must keep its promises:
// at least 2 x 2 nodes within the limit, strictly increasing coordinates, a mask that
// agrees with the values (NaN exactly where there is no data) and a range that holds
// every valid value.
//
// Only a few drivers stay registered (raster_drivers.h), and the limits are lowered so that no
// input can make a run read or allocate much.
#include "platform/raster/raster_reader.h"

#include <cpl_vsi.h>
#include <gdal.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "raster_drivers.h"

namespace {

constexpr raster::RasterLimits kFuzzLimits{.maxNodes = 1 << 14, .maxPixels = 1 << 20};
constexpr const char* kPath = "/vsimem/fuzz.raster";

void check(const raster::RasterGrid& g) {
    if (g.columns < 2 || g.rows < 2) std::abort();
    const auto nodes = static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
    if (nodes > static_cast<std::size_t>(kFuzzLimits.maxNodes)) std::abort();
    if (g.values.size() != nodes || g.valid.size() != nodes) std::abort();
    if (g.xs.size() != static_cast<std::size_t>(g.columns)) std::abort();
    if (g.ys.size() != static_cast<std::size_t>(g.rows)) std::abort();
    for (std::size_t k = 1; k < g.xs.size(); ++k)
        if (!(g.xs[k - 1] < g.xs[k])) std::abort();
    for (std::size_t k = 1; k < g.ys.size(); ++k)
        if (!(g.ys[k - 1] < g.ys[k])) std::abort();
    std::int64_t valid = 0;
    for (std::size_t n = 0; n < nodes; ++n) {
        const double v = g.values[n];
        if ((g.valid[n] != 0) == std::isnan(v)) std::abort();
        if (g.valid[n] == 0) continue;
        ++valid;
        if (!std::isfinite(v) || v < g.minValue || v > g.maxValue) std::abort();
    }
    if (valid != g.validCount || valid < 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::keepOnlyTheFuzzedRasterDrivers(), true);
    (void)ready;
    VSILFILE* file = VSIFileFromMemBuffer(kPath, const_cast<GByte*>(data), size, FALSE);
    if (file == nullptr) return 0;
    VSIFCloseL(file);
    const raster::RasterResult read = raster::readRaster(kPath, 1, kFuzzLimits);
    VSIUnlink(kPath);
    if (read.ok) {
        check(read.grid);
    } else if (read.reason.rfind(std::string(kPath) + ": ", 0) != 0) {
        std::abort();
    }
    return 0;
}

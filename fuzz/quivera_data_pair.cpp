// Feeds arbitrary bytes to the opening of a field of data from one file (a NetCDF pair, GRIB
// UGRD and VGRD, a raster of two bands), held in GDAL's memory (/vsimem/). A refusal must
// name the file; a pair read must take into a field that keeps its promises: the nodes'
// coordinates one per column and row, increasing, a hole exactly where a vector is not
// finite (not visible, left out of the range), and a range that holds every other magnitude.
//
// Only a few drivers stay registered (raster_drivers.h), and the limits are lowered so that
// no input can make a run read or allocate much.
#include <cpl_vsi.h>
#include <gdal.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quivera/field/data_field.h"
#include "raster_drivers.h"

namespace {

constexpr raster::RasterLimits kFuzzLimits{.maxNodes = 1 << 14, .maxPixels = 1 << 20};
constexpr const char* kPath = "/vsimem/fuzz.pair";

void check(const quivera::VectorField& f) {
    if (!f.isData()) std::abort();
    if (f.data.xs.size() != static_cast<std::size_t>(f.xSteps) + 1) std::abort();
    if (f.data.ys.size() != static_cast<std::size_t>(f.ySteps) + 1) std::abort();
    for (std::size_t k = 1; k < f.data.xs.size(); ++k)
        if (!(f.data.xs[k - 1] < f.data.xs[k])) std::abort();
    for (std::size_t k = 1; k < f.data.ys.size(); ++k)
        if (!(f.data.ys[k - 1] < f.data.ys[k])) std::abort();
    for (int i = 0; i <= f.ySteps; ++i) {
        for (int j = 0; j <= f.xSteps; ++j) {
            const quivera::VectorSample v = f.vectors[i][j];
            const bool hole = !std::isfinite(v.vx) || !std::isfinite(v.vy);
            if (hole != (f.visible[i][j] == 0)) std::abort();
            const float m = f.magnitudes[i][j];
            if (hole || !std::isfinite(m)) continue;
            if (m < f.minMagnitude || m > f.maxMagnitude) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::keepOnlyTheFuzzedRasterDrivers(), true);
    (void)ready;
    VSILFILE* file = VSIFileFromMemBuffer(kPath, const_cast<GByte*>(data), size, FALSE);
    if (file == nullptr) return 0;
    VSIFCloseL(file);
    quivera::DataRequest request;
    request.file = kPath;
    request.limits = kFuzzLimits;
    quivera::DataPair pair;
    const quivera::DataRead read = quivera::readDataPair(request, pair);
    if (read.ok) {
        quivera::VectorField field;
        field.levels.assign(static_cast<std::size_t>(field.levelCount), 0.0f);
        field.colors.assign(static_cast<std::size_t>(field.levelCount) + 1, 0);
        if (quivera::takeDataPair(field, pair)) check(field);
    } else if (read.reason.find(kPath) == std::string::npos) {
        std::abort();
    }
    VSIUnlink(kPath);
    return 0;
}

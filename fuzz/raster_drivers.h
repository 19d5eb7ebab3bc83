#pragma once
// The raster drivers the fuzz targets keep: GeoTIFF, ASCII grid and XYZ. Several of GDAL's
// other drivers (ERDAS, the grid-shift tables) allocate whatever a header asks for inside
// GDALOpenEx, before any check of ours can run, which the targets' memory limit reports
// as a fault that is not ours. Each kept driver is one a local file may be opened with
// (raster::localRasterDrivers), so the target reads as the programs read.
#include <gdal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/raster/raster_reader.h"

namespace fuzz {

inline void keepOnlyTheFuzzedRasterDrivers() {
    (void)raster::isRaster("/vsimem/none");  // registers every driver
    const char* kept[] = {"GTiff", "AAIGrid", "XYZ"};
    for (const char* wanted : kept) {
        bool local = false;
        for (const char* const* d = raster::localRasterDrivers(); *d != nullptr; ++d)
            local = local || std::strcmp(*d, wanted) == 0;
        if (!local) {
            std::fprintf(stderr, "fuzzed driver %s is not one the reader opens local files with\n",
                         wanted);
            std::abort();
        }
    }
    for (int k = GDALGetDriverCount() - 1; k >= 0; --k) {
        GDALDriverH driver = GDALGetDriver(k);
        const char* name = GDALGetDriverShortName(driver);
        bool keep = false;
        for (const char* wanted : kept) keep = keep || std::strcmp(name, wanted) == 0;
        if (keep) continue;
        GDALDeregisterDriver(driver);
        GDALDestroyDriver(driver);
    }
}

}  // namespace fuzz

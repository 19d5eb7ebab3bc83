#pragma once
// The raster drivers the fuzz targets keep: GeoTIFF, ASCII grid and XYZ. Several of GDAL's
// other drivers (ERDAS, the grid-shift tables) allocate whatever a header asks for inside
// GDALOpenEx, before any check of ours can run, which the targets' memory limit reports
// as a fault that is not ours.
#include <gdal.h>

#include <cstring>

#include "platform/raster/raster_reader.h"

namespace fuzz {

inline void keepOnlyTheFuzzedRasterDrivers() {
    (void)raster::isRaster("/vsimem/none");  // registers every driver
    const char* kept[] = {"GTiff", "AAIGrid", "XYZ"};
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

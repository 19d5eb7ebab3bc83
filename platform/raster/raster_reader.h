#pragma once
// Reading one band of any raster GDAL reads (GeoTIFF, ESRI ASCII grid, NetCDF, ERDAS,
// VRT, XYZ, ...) as a RasterGrid. A raster that cannot be shown honestly is refused
// with a reason that names the file: one GDAL cannot read (with GDAL's own words), a
// rotated or sheared geotransform, a band that does not exist, fewer than 2 x 2 nodes,
// no valid value. A raster of more nodes than the limit is read reduced, at the
// smallest 1:k that fits; nothing is allocated before that size is known.

#include <cstdint>
#include <string>

#include "platform/raster/raster_grid.h"

namespace raster {

// Big enough for a one-degree terrain tile (3601 x 3601) read whole.
inline constexpr std::int64_t kMaxRasterNodes = 16'777'216;

// Every pixel of a reduced read is still visited: beyond this a read takes minutes.
inline constexpr std::int64_t kMaxRasterPixels = 4'000'000'000;

// The limits one read applies; a caller may lower them (a fuzzing run does).
struct RasterLimits {
    std::int64_t maxNodes = kMaxRasterNodes;    // nodes of the grid handed back
    std::int64_t maxPixels = kMaxRasterPixels;  // pixels of the raster's band
};

struct RasterResult {
    bool ok = false;
    RasterGrid grid;
    std::string reason;  // on failure: "FILE: why"
};

// band counts from 1. path may be a GDAL virtual path (/vsimem/..., /vsizip/...).
RasterResult readRaster(const std::string& path, int band = 1, const RasterLimits& limits = {});

// Whether GDAL recognises path as a raster at all (without reading it), and if not, why.
bool isRaster(const std::string& path, std::string* why = nullptr);

}  // namespace raster

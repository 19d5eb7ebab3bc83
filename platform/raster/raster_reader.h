#pragma once
// Reading one band of any raster GDAL reads (GeoTIFF, ESRI ASCII grid, NetCDF, ERDAS,
// VRT, XYZ, ...) as a RasterGrid. A raster that cannot be shown honestly is refused
// with a reason that names the file: one GDAL cannot read (with GDAL's own words), a
// rotated or sheared geotransform, a band that does not exist, fewer than 2 x 2 nodes,
// no valid value. A raster of more nodes than the limit is read reduced, at the
// smallest 1:k that fits; nothing is allocated before that size is known.
//
// A raster reads only what the user named. A local file opens only with the drivers of
// file formats (localRasterDrivers: no driver that reads from the network), and a
// raster that refers to other files (a VRT's sources, a world file, overviews) opens
// only when each of them is a local file beside it or below its folder. Anything else
// it refers to (a path elsewhere, a raw view of a file's bytes, an address on the
// network) is refused with a reason naming it, unless the caller allows sources. A
// remote path (/vsicurl/..., https://...) is the user's own choice and opens, with
// GDAL's network time-outs set. Python pixel functions stay off in every case.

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
    // Whether a raster may also read files elsewhere, raw views and the network
    // (--allow-sources, or the user's yes in the window).
    bool allowSources = false;
};

struct RasterResult {
    bool ok = false;
    RasterGrid grid;
    std::string reason;  // on failure: "FILE: why"
    // On a refusal for what the raster refers to: that path or address (the window
    // asks whether to open the raster all the same); empty otherwise.
    std::string refusedSource;
};

// band counts from 1. path may be a GDAL virtual path (/vsimem/..., /vsizip/...).
RasterResult readRaster(const std::string& path, int band = 1, const RasterLimits& limits = {});

// Whether GDAL recognises path as a raster at all (without reading its values), and if
// not, why. A raster refused for what it refers to is a raster: readRaster says why.
bool isRaster(const std::string& path, std::string* why = nullptr, const RasterLimits& limits = {});

// The GDAL drivers a local file may be opened with: file formats of gridded data, no
// driver that reaches the network or reads another program's memory.
const char* const* localRasterDrivers();

// Whether path is read over the network (/vsicurl/, /vsis3/, ..., http://, https://).
bool isNetworkPath(const std::string& path);

}  // namespace raster

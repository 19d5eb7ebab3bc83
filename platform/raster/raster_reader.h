#pragma once
// Reading one band of any raster GDAL reads (GeoTIFF, ESRI ASCII grid, NetCDF, GRIB, ERDAS,
// VRT, XYZ, ...) as a RasterGrid. A raster that cannot be shown honestly is refused
// with a reason that names the file: one GDAL cannot read (with GDAL's own words), a
// rotated or sheared geotransform, a band that does not exist, fewer than 2 x 2 nodes,
// no valid value. A raster of more nodes than the limit is read reduced, at the
// smallest 1:k that fits; nothing is allocated before that size is known.
//
// Values are the band's true values: packed integers are unpacked with the band's scale
// and offset (the no-data test is made on the packed value, before scaling), and a pixel
// that the band's mask (per band, per dataset, or an alpha band) leaves out is no data.
//
// A file of several variables (NetCDF, HDF) opens the variable a request names; without a
// name, a file with one variable of two or more dimensions opens it, and a file of several
// is refused with the list of them (RasterResult::variables), for the caller to choose.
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/progress.h"
#include "platform/raster/raster_grid.h"

namespace raster {

// Big enough for a one-degree terrain tile (3601 x 3601) read whole.
inline constexpr std::int64_t kMaxRasterNodes = 16'777'216;

// Every pixel of a reduced read is still visited: beyond this a read takes minutes. A raster
// of more pixels is read from its finest overview within the limit, and refused with the
// hint to build overviews (gdaladdo) when it has none.
inline constexpr std::int64_t kMaxRasterPixels = 4'000'000'000;

// The limits one read applies; a caller may lower them (a fuzzing run does).
struct RasterLimits {
    std::int64_t maxNodes = kMaxRasterNodes;    // nodes of the grid handed back
    std::int64_t maxPixels = kMaxRasterPixels;  // pixels of the raster's band
    // Whether a raster may also read files elsewhere, raw views and the network
    // (--allow-sources, or the user's yes in the window).
    bool allowSources = false;
    // Told how far the reading of the values has come, and asked between GDAL's steps
    // whether to stop (the read then fails with kCancelledText); may be null. Not owned.
    base::Progress* progress = nullptr;
};

// The reason of a read that its progress cancelled.
inline constexpr const char* kCancelledText = "the read was cancelled";

// One variable of a file of several.
struct RasterVariable {
    std::string name;         // "sst"
    std::string description;  // GDAL's: "sea_surface_temperature (16-bit integer)"
    std::string size;         // "64 x 33 x 36": the variable's dimensions, slowest first
    std::string gdalName;     // what GDAL opens it by: NETCDF:"f.nc":sst
};

// What to read of a file.
struct RasterRequest {
    int band = 1;          // from 1
    std::string variable;  // of a file of several variables; empty: the file's only one
    RasterLimits limits;
};

struct RasterResult {
    bool ok = false;
    RasterGrid grid;
    std::string reason;  // on failure: "FILE: why", or "FILE has 3 variables: ..."
    // When the file has several variables and the request named none (or one it lacks):
    // the variables to choose from.
    std::vector<RasterVariable> variables;
    // On a refusal for what the raster refers to: that path or address (the window
    // asks whether to open the raster all the same); empty otherwise.
    std::string refusedSource;
    bool cancelled = false;  // the read stopped because its progress was cancelled
};

// A part of a raster in its own pixels, in the file's order: columns x rows pixels from
// (column, row), row 0 the file's first.
struct PixelWindow {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
};

// How a read of a window would come: its pixels per node, and from which overview.
struct WindowLevel {
    bool ok = false;        // false: the window cannot be read within the limits
    int reduction = 1;      // the raster's pixels per node, rounded
    bool overview = false;  // read from an overview
};

// One raster (or one variable of a file), open to read its bands one after the other:
// the stepping through a time series and the frames of an export read each band through
// it, without opening the file again. Not to be shared between threads: each thread opens
// its own.
class RasterSource {
public:
    RasterSource();
    ~RasterSource();
    RasterSource(RasterSource&&) noexcept;
    RasterSource& operator=(RasterSource&&) noexcept;

    // Opens path and the request's variable; on failure the result says why (and lists
    // the variables when one must be chosen). The request's band is not read.
    RasterResult open(const std::string& path, const RasterRequest& request);
    bool isOpen() const;
    int bandCount() const;
    // The band's date, "" when the raster says none.
    std::string stepDate(int band) const;
    // The values' unit, "" when unknown.
    std::string valueUnits() const;
    // The variable's name ("" for a raster of one).
    const std::string& variable() const;
    // One item of a band's metadata (GRIB_ELEMENT, GRIB_SHORT_NAME...), "" when absent.
    std::string bandMetadata(int band, const std::string& key) const;
    // Whether GDAL reads this raster's format one call at a time, whatever the threads
    // (netCDF and HDF: their libraries hold one lock for the whole process).
    bool readsOneAtATime() const;
    // Reads one band (from 1) of the open raster.
    RasterResult read(int band) const;
    // The pixels whose centres lie in the world rectangle [x0, x1] x [y0, y1], with one more
    // on each side where the raster has it (so that the rectangle's edges lie between nodes);
    // absent when the raster is not open, has no such pixels or its geotransform is unusable.
    std::optional<PixelWindow> pixelsAround(double x0, double y0, double x1, double y1) const;
    // How readWindow would read window of band: every pixel when the window fits the node
    // limit, else the finest overview at which it fits, else its pixels reduced to fit.
    WindowLevel windowLevel(int band, const PixelWindow& window) const;
    // Reads window of one band as read does the whole raster, at windowLevel's level; the grid's
    // sourceColumns and sourceRows stay the whole raster's.
    RasterResult readWindow(int band, const PixelWindow& window) const;

private:
    RasterResult readPart(int band, const PixelWindow* window) const;
    struct Open;
    std::unique_ptr<Open> open_;
};

// band counts from 1. path may be a GDAL virtual path (/vsimem/..., /vsizip/...) or a
// subdataset name (NETCDF:"f.nc":sst).
RasterResult readRaster(const std::string& path, const RasterRequest& request);
RasterResult readRaster(const std::string& path, int band = 1, const RasterLimits& limits = {});

// Whether GDAL recognises path as a raster at all (without reading its values), and if
// not, why. A raster refused for what it refers to is a raster: readRaster says why. A
// file of several variables and no bands of its own counts as a raster.
bool isRaster(const std::string& path, std::string* why = nullptr, const RasterLimits& limits = {});

// The GDAL drivers a local file may be opened with: file formats of gridded data, no
// driver that reaches the network or reads another program's memory.
const char* const* localRasterDrivers();

// Whether path is read over the network (/vsicurl/, /vsis3/, ..., http://, https://).
bool isNetworkPath(const std::string& path);

// The text that refuses a file of several variables when none was chosen:
// "dem.nc has 3 variables: sst, ice, mask; choose one with --variable".
std::string chooseVariableText(const std::string& path,
                               const std::vector<RasterVariable>& variables);

}  // namespace raster

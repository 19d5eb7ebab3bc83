#include "platform/raster/raster_reader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

#include "platform/base/pixel_allocator.h"

namespace raster {
namespace {

// GDAL's block cache would otherwise grow to a share of the machine's memory while a
// big raster is read; this keeps a reduced read of any size well under 1 GB.
constexpr std::int64_t kBlockCacheBytes = std::int64_t{256} << 20;

void registerDrivers() {
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        GDALSetCacheMax64(kBlockCacheBytes);
    });
}

// GDAL's messages during one read, kept for the reason instead of printed.
class GdalMessages {
public:
    GdalMessages() {
        CPLPushErrorHandlerEx(&GdalMessages::keep, this);
        CPLErrorReset();
    }
    ~GdalMessages() { CPLPopErrorHandler(); }
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    // GDAL's last failure, or fallback when it said nothing.
    std::string lastOr(const std::string& fallback) const {
        return last_.empty() ? fallback : last_;
    }

private:
    static void CPL_STDCALL keep(CPLErr level, CPLErrorNum, const char* message) {
        if (level < CE_Failure || message == nullptr) return;
        static_cast<GdalMessages*>(CPLGetErrorHandlerUserData())->last_ = message;
    }

    std::string last_;
};

struct DatasetCloser {
    void operator()(void* dataset) const { GDALClose(static_cast<GDALDatasetH>(dataset)); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;

RasterResult refuse(const std::string& path, const std::string& why) {
    RasterResult result;
    result.reason = path + ": " + why;
    return result;
}

// The smallest k at which (columns / k) x (rows / k) nodes fit the limit.
int reductionFor(std::int64_t columns, std::int64_t rows, std::int64_t maxNodes) {
    int k = 1;
    while ((columns / k) * (rows / k) > maxNodes) ++k;
    return k;
}

// Node coordinates of count nodes k pixels apart from origin, pixel size step; increasing.
std::vector<double> nodeCoordinates(double origin, double step, int count, int k) {
    std::vector<double> coordinates(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        coordinates[static_cast<std::size_t>(n)] =
            origin + (static_cast<double>(n) * k + 0.5 * k) * step;
    }
    if (step < 0) std::reverse(coordinates.begin(), coordinates.end());
    return coordinates;
}

// Finite and strictly increasing: a huge origin with a tiny pixel size can round
// neighbouring nodes to one number.
bool strictlyIncreasing(const std::vector<double>& coordinates) {
    for (std::size_t n = 0; n < coordinates.size(); ++n) {
        if (!std::isfinite(coordinates[n])) return false;
        if (n > 0 && !(coordinates[n - 1] < coordinates[n])) return false;
    }
    return true;
}

void takeCoordinateSystem(GDALDatasetH dataset, RasterGrid& grid) {
    OGRSpatialReferenceH system = GDALGetSpatialRef(dataset);
    if (system == nullptr) return;
    if (const char* name = OSRGetName(system)) grid.coordinateSystem = name;
    grid.geographic = OSRIsGeographic(system) != 0;
    if (grid.geographic) {
        grid.units = "degree";
    } else if (OSRIsProjected(system) != 0) {
        char* units = nullptr;
        OSRGetLinearUnits(system, &units);
        if (units != nullptr) grid.units = units;
    }
}

// Puts the rows and columns in increasing coordinate order, marks the holes (the band's
// no-data value and NaN) and takes the range of the valid values.
void settleValues(RasterGrid& grid, bool flipRows, bool flipColumns, bool hasNoData,
                  double noData) {
    const auto columns = static_cast<std::size_t>(grid.columns);
    auto row = [&](int r) {
        return grid.values.begin() + static_cast<std::ptrdiff_t>(r * columns);
    };
    if (flipRows) {
        for (int top = 0, bottom = grid.rows - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + static_cast<std::ptrdiff_t>(columns),
                             row(bottom));
    }
    if (flipColumns) {
        for (int r = 0; r < grid.rows; ++r)
            std::reverse(row(r), row(r) + static_cast<std::ptrdiff_t>(columns));
    }
    grid.valid.assign(grid.values.size(), 0);
    bool first = true;
    for (std::size_t n = 0; n < grid.values.size(); ++n) {
        double& v = grid.values[n];
        if (std::isnan(v) || (hasNoData && v == noData) || !std::isfinite(v)) {
            v = std::nan("");
            continue;
        }
        grid.valid[n] = 1;
        ++grid.validCount;
        if (first || v < grid.minValue) grid.minValue = v;
        if (first || v > grid.maxValue) grid.maxValue = v;
        first = false;
    }
}

}  // namespace

bool isRaster(const std::string& path, std::string* why) {
    registerDrivers();
    GdalMessages messages;
    const Dataset dataset(GDALOpenEx(path.c_str(),
                                     GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                     nullptr, nullptr, nullptr));
    if (dataset) return true;
    if (why != nullptr) *why = messages.lastOr("not a raster format GDAL knows");
    return false;
}

RasterResult readRaster(const std::string& path, int bandNumber, const RasterLimits& limits) try {
    registerDrivers();
    GdalMessages messages;
    const Dataset dataset(GDALOpenEx(path.c_str(),
                                     GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                     nullptr, nullptr, nullptr));
    if (!dataset) return refuse(path, messages.lastOr("not a raster GDAL can read"));
    const auto ds = static_cast<GDALDatasetH>(dataset.get());

    const int bands = GDALGetRasterCount(ds);
    if (bandNumber < 1 || bandNumber > bands) {
        return refuse(path, "there is no band " + std::to_string(bandNumber) + " (the raster has " +
                                std::to_string(bands) + (bands == 1 ? " band)" : " bands)"));
    }
    const int columns = GDALGetRasterXSize(ds);
    const int rows = GDALGetRasterYSize(ds);
    if (columns < 2 || rows < 2) {
        return refuse(path, "a raster of " + std::to_string(columns) + " x " +
                                std::to_string(rows) +
                                " pixels has too few nodes (at least 2 x 2)");
    }
    const std::int64_t pixels = std::int64_t{columns} * rows;
    if (pixels > limits.maxPixels) {
        return refuse(path, "a raster of " + std::to_string(columns) + " x " +
                                std::to_string(rows) + " pixels is too large (at most " +
                                std::to_string(limits.maxPixels) + " pixels)");
    }
    // Without a geotransform the pixels are their own coordinates, the first row on top.
    double transform[6] = {0.0, 1.0, 0.0, static_cast<double>(rows), 0.0, -1.0};
    if (GDALGetGeoTransform(ds, transform) != CE_None) {
        transform[0] = 0.0, transform[1] = 1.0, transform[2] = 0.0;
        transform[3] = rows, transform[4] = 0.0, transform[5] = -1.0;
    }
    if (transform[2] != 0.0 || transform[4] != 0.0) {
        return refuse(path,
                      "the raster is rotated or sheared (its geotransform has terms across the "
                      "axes); only rasters aligned with x and y can be shown");
    }
    if (!std::isfinite(transform[0]) || !std::isfinite(transform[3]) || transform[1] == 0.0 ||
        transform[5] == 0.0 || !std::isfinite(transform[1]) || !std::isfinite(transform[5])) {
        return refuse(path, "the raster's geotransform gives no pixel size");
    }

    RasterResult result;
    RasterGrid& grid = result.grid;
    grid.sourceColumns = columns;
    grid.sourceRows = rows;
    const int k = reductionFor(columns, rows, std::max<std::int64_t>(limits.maxNodes, 4));
    grid.reduction = k;
    grid.columns = columns / k;
    grid.rows = rows / k;
    if (grid.columns < 2 || grid.rows < 2) {
        return refuse(path, "a raster of " + std::to_string(columns) + " x " +
                                std::to_string(rows) + " pixels is too large to show");
    }
    grid.values.reserve(static_cast<std::size_t>(grid.columns) *
                        static_cast<std::size_t>(grid.rows));
    base::adviseHugePages(grid.values.data(), grid.values.capacity() * sizeof(double));
    grid.values.resize(grid.values.capacity());

    GDALRasterBandH band = GDALGetRasterBand(ds, bandNumber);
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    // GDAL's average leaves the band's no-data pixels out of each block's mean.
    extra.eResampleAlg = k > 1 ? GRIORA_Average : GRIORA_NearestNeighbour;
    if (GDALRasterIOEx(band, GF_Read, 0, 0, grid.columns * k, grid.rows * k, grid.values.data(),
                       grid.columns, grid.rows, GDT_Float64, 0, 0, &extra) != CE_None) {
        return refuse(path, messages.lastOr("the raster's values cannot be read"));
    }
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    settleValues(grid, transform[5] < 0, transform[1] < 0, hasNoData != 0, noData);
    if (grid.validCount == 0) return refuse(path, "the raster has no valid value (all no data)");
    grid.xs = nodeCoordinates(transform[0], transform[1], grid.columns, k);
    grid.ys = nodeCoordinates(transform[3], transform[5], grid.rows, k);
    if (!strictlyIncreasing(grid.xs) || !strictlyIncreasing(grid.ys)) {
        return refuse(path,
                      "the raster's pixels are too small for their coordinates: neighbouring "
                      "nodes fall on the same number");
    }
    takeCoordinateSystem(ds, grid);
    result.ok = true;
    return result;
} catch (const std::bad_alloc&) {
    return refuse(path, "not enough memory for the raster");
}

}  // namespace raster

#pragma once
// A terrain the relief tests write themselves, the shades of a Byte GeoTIFF read back, and
// gdaldem's hillshade of a file as the yardstick.

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/test_rasters.h"

// A projected DEM (UTM 33N, 30 m pixels) of hills and a ridge, with a hole of three nodes.
inline TestRaster reliefTestDem(int columns = 240, int rows = 180) {
    TestRaster dem;
    dem.columns = columns;
    dem.rows = rows;
    dem.transform = {500000.0, 30.0, 0.0, 4100000.0, 0.0, -30.0};
    dem.epsg = 32633;
    dem.noData = -9999.0;
    dem.values.resize(static_cast<std::size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double x = c / 20.0, y = r / 15.0;
            dem.values[static_cast<std::size_t>(r) * columns + c] = static_cast<float>(
                400 + 120 * std::sin(x) * std::cos(y) + 60 * std::exp(-(x - 6) * (x - 6)) + 3 * c);
        }
    }
    // The hole sits at the same place relative to the size (row 90, columns 100 to 102 at the
    // default size), so that a smaller DEM keeps it inside.
    const int holeRow = rows / 2, holeColumn = columns * 5 / 12;
    for (int c = holeColumn; c < holeColumn + 3 && c < columns; ++c)
        dem.values[static_cast<std::size_t>(holeRow) * columns + c] = -9999.0f;
    return dem;
}

// The first band of a raster as bytes in file order; empty when GDAL cannot read it.
inline std::vector<std::uint8_t> readByteBand(const std::string& path, int* columns = nullptr,
                                              int* rows = nullptr, double* noData = nullptr) {
    GDALAllRegister();
    GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
    if (ds == nullptr) return {};
    const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    if (GDALRasterIO(band, GF_Read, 0, 0, w, h, bytes.data(), w, h, GDT_Byte, 0, 0) != CE_None)
        bytes.clear();
    if (noData != nullptr) {
        int has = 0;
        *noData = GDALGetRasterNoDataValue(band, &has);
        if (!has) *noData = -1;
    }
    if (columns != nullptr) *columns = w;
    if (rows != nullptr) *rows = h;
    GDALClose(ds);
    return bytes;
}

// gdaldem hillshade -compute_edges of in into out with the extra arguments; false when it fails.
inline bool runGdaldem(const std::string& in, const std::string& out, const std::string& extra) {
    const std::string command =
        "gdaldem hillshade -q -compute_edges " + extra + " '" + in + "' '" + out + "'";
    return std::system(command.c_str()) == 0;
}

// The share of nodes where a and b differ by at most 1, and the count differing.
inline double shareWithinOne(const std::vector<std::uint8_t>& a,
                             const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0;
    std::size_t close = 0;
    for (std::size_t n = 0; n < a.size(); ++n) close += std::abs(int(a[n]) - int(b[n])) <= 1;
    return static_cast<double>(close) / static_cast<double>(a.size());
}

#pragma once
// Small rasters written by the tests themselves through GDAL: a grid of values in file
// order (the first row is the northern one), a geotransform, a no-data value and a
// coordinate system, as a GeoTIFF, an ESRI ASCII grid or any format GDAL writes.

#include <cpl_error.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct TestRaster {
    int columns = 3;
    int rows = 2;
    // Geotransform: x of the left edge, pixel width, 0, y of the top edge, 0, -pixel height.
    std::vector<double> transform = {100.0, 10.0, 0.0, 500.0, 0.0, -20.0};
    std::vector<float> values;  // rows x columns, file order
    std::optional<double> noData;
    int epsg = 0;   // 0: no coordinate system
    int bands = 1;  // each band holds the same values
    // When not empty, written instead of values as a Float64 band (values beyond a float's).
    std::vector<double> wideValues = {};
};

// Writes raster with driver ("GTiff", "AAIGrid") at path; fails the test if GDAL cannot.
inline void writeTestRaster(const std::string& path, const TestRaster& raster,
                            const char* driver = "GTiff") {
    GDALAllRegister();
    const bool wide = !raster.wideValues.empty();
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", raster.columns, raster.rows,
                                     raster.bands, wide ? GDT_Float64 : GDT_Float32, nullptr);
    ASSERT_NE(memory, nullptr);
    std::vector<double> transform = raster.transform;
    GDALSetGeoTransform(memory, transform.data());
    if (raster.epsg != 0) {
        OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(system, raster.epsg);
        GDALSetSpatialRef(memory, system);
        OSRDestroySpatialReference(system);
    }
    ASSERT_EQ(wide ? raster.wideValues.size() : raster.values.size(),
              static_cast<std::size_t>(raster.columns) * raster.rows);
    for (int b = 1; b <= raster.bands; ++b) {
        GDALRasterBandH band = GDALGetRasterBand(memory, b);
        if (raster.noData) GDALSetRasterNoDataValue(band, *raster.noData);
        std::vector<float> values = raster.values;
        std::vector<double> wideValues = raster.wideValues;
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, raster.columns, raster.rows,
                               wide ? static_cast<void*>(wideValues.data()) : values.data(),
                               raster.columns, raster.rows, wide ? GDT_Float64 : GDT_Float32, 0, 0),
                  CE_None);
    }
    GDALDatasetH file = GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), memory, FALSE,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(file, nullptr) << CPLGetLastErrorMsg();
    GDALClose(file);
    GDALClose(memory);
}

// An ESRI ASCII grid of side x side nodes written as text, big enough at a few thousand a
// side that reading it takes a while (2000: 16 MB, most of a second): the file of a slow read.
inline void writeBigAsciiGrid(const std::string& path, int side) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "ncols %d\nnrows %d\nxllcorner 0\nyllcorner 0\ncellsize 1\n", side, side);
    std::string row;
    for (int c = 0; c < side; ++c) row += c % 7 == 0 ? "2.5 " : "1.5 ";
    row.back() = '\n';
    for (int r = 0; r < side; ++r) std::fputs(row.c_str(), out);
    std::fclose(out);
}

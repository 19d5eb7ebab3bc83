#pragma once
// Small rasters written by the tests themselves through GDAL: a grid of values in file
// order (the first row is the northern one), a geotransform, a no-data value and a
// coordinate system, as a GeoTIFF or an ESRI ASCII grid.

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <optional>
#include <string>
#include <vector>

namespace isoline::test {

struct RasterSpec {
    int columns = 3;
    int rows = 2;
    std::vector<double> transform = {100.0, 10.0, 0.0, 500.0, 0.0, -20.0};
    std::vector<float> values;  // rows x columns, file order
    std::optional<double> noData;
    int epsg = 0;  // 0: no coordinate system
};

// Writes spec with driver ("GTiff", "AAIGrid") at path; fails the test if GDAL cannot.
inline void writeRaster(const std::string& path, const RasterSpec& spec,
                        const char* driver = "GTiff") {
    GDALAllRegister();
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", spec.columns, spec.rows, 1,
                                     GDT_Float32, nullptr);
    ASSERT_NE(memory, nullptr);
    std::vector<double> transform = spec.transform;
    GDALSetGeoTransform(memory, transform.data());
    if (spec.epsg != 0) {
        OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(system, spec.epsg);
        GDALSetSpatialRef(memory, system);
        OSRDestroySpatialReference(system);
    }
    GDALRasterBandH band = GDALGetRasterBand(memory, 1);
    if (spec.noData) GDALSetRasterNoDataValue(band, *spec.noData);
    std::vector<float> values = spec.values;
    ASSERT_EQ(values.size(), static_cast<std::size_t>(spec.columns) * spec.rows);
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, spec.columns, spec.rows, values.data(),
                           spec.columns, spec.rows, GDT_Float32, 0, 0),
              CE_None);
    GDALDatasetH file = GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), memory, FALSE,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(file, nullptr) << CPLGetLastErrorMsg();
    GDALClose(file);
    GDALClose(memory);
}

}  // namespace isoline::test

// One band of a raster as a grid: coordinates at the pixel centres with the rows flipped
// to increasing y, the no-data mask, the reduction of big rasters, and every refusal.
// Each test writes its own small raster through GDAL.

#include "platform/raster/raster_reader.h"

#include <cpl_vsi.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace raster {
namespace {

TEST(RasterReader, NodesArePixelCentresWithTheRowsFlipped) {
    TempDir folder;
    const std::string path = folder.file("small.tif");
    TestRaster fixture;
    fixture.values = {1, 2, 3,   // y = 490, the northern row
                      4, 5, 6};  // y = 470
    fixture.epsg = 32633;
    writeTestRaster(path, fixture);
    const RasterResult read = readRaster(path);
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.xs, (std::vector<double>{105, 115, 125}));
    EXPECT_EQ(g.ys, (std::vector<double>{470, 490}));
    EXPECT_EQ(g.values, (std::vector<double>{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(g.validCount, 6);
    EXPECT_FALSE(g.hasHoles());
    EXPECT_EQ(g.minValue, 1);
    EXPECT_EQ(g.maxValue, 6);
    EXPECT_EQ(g.reduction, 1);
    EXPECT_EQ(g.coordinateSystem, "WGS 84 / UTM zone 33N");
    EXPECT_EQ(g.units, "metre");
    EXPECT_FALSE(g.geographic);
}

// A south-up raster with x decreasing reads into the same increasing order.
TEST(RasterReader, AnyAxisDirectionEndsIncreasing) {
    TempDir folder;
    const std::string path = folder.file("flipped.tif");
    TestRaster fixture;
    fixture.transform = {130.0, -10.0, 0.0, 460.0, 0.0, 20.0};
    fixture.values = {1, 2, 3, 4, 5, 6};  // first row y = 470, first column x = 125
    fixture.epsg = 4326;
    writeTestRaster(path, fixture);
    const RasterResult read = readRaster(path);
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.grid.xs, (std::vector<double>{105, 115, 125}));
    EXPECT_EQ(read.grid.ys, (std::vector<double>{470, 490}));
    EXPECT_EQ(read.grid.values, (std::vector<double>{3, 2, 1, 6, 5, 4}));
    EXPECT_TRUE(read.grid.geographic);
    EXPECT_EQ(read.grid.units, "degree");
}

// The band's no-data value and NaN are holes; the range comes from the rest. An ASCII
// grid reads the same way.
TEST(RasterReader, NoDataAndNaNAreHoles) {
    TempDir folder;
    TestRaster fixture;
    fixture.transform = {0.0, 1.0, 0.0, 2.0, 0.0, -1.0};
    fixture.values = {-9999, 2, NAN, 4, 5, 6};
    fixture.noData = -9999;
    for (const char* driver : {"GTiff", "AAIGrid"}) {
        SCOPED_TRACE(driver);
        const std::string path = folder.file(std::string("holes.") + driver);
        writeTestRaster(path, fixture, driver);
        const RasterResult read = readRaster(path);
        ASSERT_TRUE(read.ok) << read.reason;
        const RasterGrid& g = read.grid;
        EXPECT_EQ(g.valid, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
        EXPECT_TRUE(std::isnan(g.valueAt(0, 1)));
        EXPECT_TRUE(g.hasHoles());
        EXPECT_EQ(g.validCount, 4);
        EXPECT_EQ(g.minValue, 2);
        EXPECT_EQ(g.maxValue, 6);
    }
}

// Beyond the node limit a raster is read at the smallest 1:k that fits, each node the
// mean of the valid pixels of its block, at the block's centre.
TEST(RasterReader, BigRastersAreReducedOverValidValues) {
    TempDir folder;
    const std::string path = folder.file("big.tif");
    TestRaster fixture;
    fixture.columns = 5;  // the last column falls outside the 2 x 2 blocks
    fixture.rows = 4;
    fixture.transform = {0.0, 1.0, 0.0, 4.0, 0.0, -1.0};
    fixture.values = {1,  3,  5,  7,  100,  //
                      1,  3,  -1, 7,  100,  //
                      -1, -1, 10, 20, 100,  //
                      -1, -1, 30, 40, 100};
    fixture.noData = -1;
    writeTestRaster(path, fixture);
    const RasterResult read = readRaster(path, 1, RasterLimits{4});
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    EXPECT_EQ(g.reduction, 2);
    EXPECT_EQ(g.sourceColumns, 5);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.xs, (std::vector<double>{1, 3}));
    EXPECT_EQ(g.ys, (std::vector<double>{1, 3}));
    EXPECT_TRUE(std::isnan(g.valueAt(0, 0))) << "a block of no data stays a hole";
    EXPECT_EQ(g.valueAt(1, 0), 25);
    EXPECT_EQ(g.valueAt(0, 1), 2);
    EXPECT_NEAR(g.valueAt(1, 1), (5 + 7 + 7) / 3.0, 1e-6) << "a float band's mean";
}

TEST(RasterReader, AReadReportsItsProgressAndStopsWhenCancelled) {
    TempDir folder;
    TestRaster fixture;
    fixture.columns = 60;
    fixture.rows = 40;
    fixture.values.assign(60 * 40, 1.5f);
    fixture.values[7] = 9;
    // Whole, and reduced 1:2 (GDAL's average over blocks); with and without a mask of its own.
    for (const bool reduced : {false, true}) {
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(std::string(reduced ? "reduced" : "whole") + (masked ? ", masked" : ""));
            const std::string path =
                folder.file(std::string(reduced ? "r" : "w") + (masked ? "m" : "") + ".tif");
            fixture.bands = masked ? 2 : 1;
            writeTestRaster(path, fixture);
            if (masked) {
                // The second band is an alpha band: a mask of the raster's own.
                GDALDatasetH ds = GDALOpen(path.c_str(), GA_Update);
                ASSERT_NE(ds, nullptr);
                GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, 2), GCI_AlphaBand);
                GDALClose(ds);
            }
            RasterLimits limits;
            if (reduced) limits.maxNodes = 30 * 20;
            base::Progress progress;
            limits.progress = &progress;
            const RasterResult read = readRaster(path, 1, limits);
            ASSERT_TRUE(read.ok) << read.reason;
            EXPECT_EQ(read.grid.reduction, reduced ? 2 : 1);
            EXPECT_EQ(progress.fraction(), 1.0);
            EXPECT_FALSE(read.cancelled);

            base::Progress stopped;
            stopped.cancel();
            limits.progress = &stopped;
            const RasterResult cancelled = readRaster(path, 1, limits);
            EXPECT_FALSE(cancelled.ok);
            EXPECT_TRUE(cancelled.cancelled);
            EXPECT_EQ(cancelled.reason, path + ": the read was cancelled");
        }
    }
}

TEST(RasterReader, RefusalsNameTheFileAndSayWhy) {
    TempDir folder;
    TestRaster rotated;
    rotated.values = {1, 2, 3, 4, 5, 6};
    rotated.transform = {0.0, 1.0, 0.5, 0.0, 0.0, -1.0};
    writeTestRaster(folder.file("rotated.tif"), rotated);
    TestRaster empty = rotated;
    empty.transform = {0.0, 1.0, 0.0, 0.0, 0.0, -1.0};
    empty.values = {7, 7, 7, 7, 7, 7};
    empty.noData = 7;
    writeTestRaster(folder.file("empty.tif"), empty);
    TestRaster thin = empty;
    thin.rows = 1;
    thin.values = {1, 2, 3};
    thin.noData.reset();
    writeTestRaster(folder.file("thin.tif"), thin);
    TestRaster tiny = rotated;
    tiny.transform = {1e300, 1e-300, 0.0, 0.0, 0.0, -1.0};
    writeTestRaster(folder.file("tiny.tif"), tiny);
    const std::string text = folder.write("notes.txt", "not a raster at all\n");

    const struct {
        std::string file;
        int band;
        std::string why;
        std::int64_t maxPixels = kMaxRasterPixels;
    } cases[] = {
        {"rotated.tif", 1, "the raster is rotated or sheared"},
        {"tiny.tif", 1, "the raster's pixels are too small for their coordinates"},
        {"empty.tif", 1, "the raster has no valid value (all no data)"},
        {"empty.tif", 2, "there is no band 2 (the raster has 1 band)"},
        {"empty.tif", 0, "there is no band 0 (the raster has 1 band)"},
        {"thin.tif", 1, "a raster of 3 x 1 pixels has too few nodes (at least 2 x 2)"},
        {"rotated.tif", 1, "a raster of 3 x 2 pixels is too large (at most 5 pixels)", 5},
        {"notes.txt", 1, "not recognized as a supported file format"},
        {"missing.tif", 1, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.file);
        const RasterResult read =
            readRaster(path, c.band, RasterLimits{kMaxRasterNodes, c.maxPixels});
        EXPECT_FALSE(read.ok) << c.file;
        EXPECT_EQ(read.reason.rfind(path + ": ", 0), 0u) << read.reason;
        EXPECT_NE(read.reason.find(c.why), std::string::npos) << read.reason;
    }
    std::string why;
    EXPECT_FALSE(isRaster(text, &why));
    EXPECT_NE(why.find("not recognized"), std::string::npos) << why;
    EXPECT_TRUE(isRaster(folder.file("empty.tif")));
}

}  // namespace
}  // namespace raster

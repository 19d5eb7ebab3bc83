// A raster of more pixels than the readers take: read from its finest overview within the
// limit (the nodes are the overview's pixels, their coordinates the overview's pixel centres),
// refused with the hint to build overviews when it has none or none small enough. The limit
// is lowered here, as a fuzzing run lowers it, so that a small raster stands for one beyond
// 4e9 pixels.

#include <gdal.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/raster/raster_files.h"
#include "platform/raster/raster_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace raster {
namespace {

// 64 x 48 pixels of 10 x 10 units from (1000, 2000) at the top left; the pixel of file column c
// and row r holds c + 100 r; overviews of 32 x 24 and 16 x 12 pixels (GDAL's average) when asked.
std::string writeTiled(const TempDir& folder, const std::string& name, bool overviews) {
    TestRaster raster;
    raster.columns = 64;
    raster.rows = 48;
    raster.transform = {1000.0, 10.0, 0.0, 2000.0, 0.0, -10.0};
    for (int r = 0; r < raster.rows; ++r)
        for (int c = 0; c < raster.columns; ++c) raster.values.push_back(c + 100.0f * r);
    const std::string path = folder.file(name);
    writeTestRaster(path, raster);
    if (overviews) {
        GDALDatasetH ds = GDALOpen(path.c_str(), GA_Update);
        EXPECT_NE(ds, nullptr);
        int levels[] = {2, 4};
        EXPECT_EQ(GDALBuildOverviews(ds, "AVERAGE", 2, levels, 0, nullptr, nullptr, nullptr),
                  CE_None);
        GDALClose(ds);
    }
    return path;
}

TEST(RasterOverviews, ARasterBeyondThePixelLimitIsReadFromItsFinestOverviewThatFits) {
    TempDir folder;
    const std::string path = writeTiled(folder, "big.tif", true);
    RasterLimits limits;
    limits.maxPixels = 1000;  // 64 x 48 = 3072 is beyond; 32 x 24 = 768 fits, and 16 x 12
    const RasterResult read = readRaster(path, 1, limits);
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    EXPECT_EQ(g.columns, 32);
    EXPECT_EQ(g.rows, 24);
    EXPECT_EQ(g.overviewColumns, 32);
    EXPECT_EQ(g.overviewRows, 24);
    EXPECT_EQ(g.sourceColumns, 64);
    EXPECT_EQ(g.sourceRows, 48);
    EXPECT_EQ(g.reduction, 2);
    // The overview's first pixel centre: 20 x 20 units a pixel.
    EXPECT_DOUBLE_EQ(g.xs.front(), 1010.0);
    EXPECT_DOUBLE_EQ(g.xs.back(), 1000.0 + 20 * 31.5);
    EXPECT_DOUBLE_EQ(g.ys.back(), 1990.0);  // the top row, flipped to the last
    // The top-left node: the mean of file pixels (0, 0), (1, 0), (0, 1), (1, 1).
    EXPECT_DOUBLE_EQ(g.valueAt(0, g.rows - 1), (0 + 1 + 100 + 101) / 4.0);
    EXPECT_EQ(reductionText(g.reduction, g.sourceColumns, g.sourceRows, g.columns, g.rows,
                            g.overviewColumns, g.overviewRows),
              "read at 1:2 from its overviews: 64 x 48 pixels shown as 32 x 24 nodes, from its "
              "overview of 32 x 24 pixels");
    // Within the limit the raster itself is read, as before.
    const RasterResult whole = readRaster(path);
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.grid.columns, 64);
    EXPECT_EQ(whole.grid.overviewColumns, 0);
}

TEST(RasterOverviews, WithoutAnOverviewThatFitsTheRasterIsRefusedWithTheHintToBuildThem) {
    TempDir folder;
    struct Case {
        bool overviews;
        std::int64_t maxPixels;
        const char* why;
    };
    for (const Case& k : {Case{false, 1000, " and has no overviews"},
                          Case{true, 100, " and none of its overviews is that small"}}) {
        const std::string path =
            writeTiled(folder, k.overviews ? "with.tif" : "without.tif", k.overviews);
        RasterLimits limits;
        limits.maxPixels = k.maxPixels;
        const RasterResult read = readRaster(path, 1, limits);
        EXPECT_FALSE(read.ok);
        std::string expected = path;
        expected += ": a raster of 64 x 48 pixels is too large (at most ";
        expected += std::to_string(k.maxPixels);
        expected += " pixels)";
        expected += k.why;
        expected += "; build them with gdaladdo -r average ";
        expected += path;
        EXPECT_EQ(read.reason, expected);
    }
}

// A window of the raster: every pixel when it fits the node limit, else the finest overview at
// which it fits; the nodes are those pixels, their coordinates the pixels' centres.
TEST(RasterOverviews, AWindowIsReadFromThePixelsOrTheFinestOverviewThatFits) {
    TempDir folder;
    const std::string path = writeTiled(folder, "window.tif", true);
    RasterRequest request;
    request.limits.maxNodes = 250;
    RasterSource source;
    ASSERT_TRUE(source.open(path, request).ok);
    // x 1100..1200 holds the centres of file columns 10..19 (plus one on each side), y
    // 1800..1900 those of file rows 10..19.
    const std::optional<PixelWindow> w = source.pixelsAround(1100.0, 1800.0, 1200.0, 1900.0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->column, 9);
    EXPECT_EQ(w->row, 9);
    EXPECT_EQ(w->columns, 12);
    EXPECT_EQ(w->rows, 12);
    const struct Case {
        PixelWindow window;
        int reduction;
        bool overview;
        int columns, rows;  // nodes read
        double x0, y0;      // the first node
    } cases[] = {
        {{9, 9, 12, 12}, 1, false, 12, 12, 1095.0, 1795.0},  // 144 pixels fit
        {{0, 0, 24, 20}, 2, true, 12, 10, 1010.0, 1810.0},   // 480 do not; 1:2 does
        {{0, 0, 64, 48}, 4, true, 16, 12, 1020.0, 1540.0},   // only 1:4 fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.columns);
        const WindowLevel level = source.windowLevel(1, c.window);
        EXPECT_TRUE(level.ok);
        EXPECT_EQ(level.reduction, c.reduction);
        EXPECT_EQ(level.overview, c.overview);
        const RasterResult read = source.readWindow(1, c.window);
        ASSERT_TRUE(read.ok) << read.reason;
        const RasterGrid& g = read.grid;
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.reduction, c.reduction);
        EXPECT_EQ(g.sourceColumns, 64);
        EXPECT_DOUBLE_EQ(g.xs.front(), c.x0);
        EXPECT_DOUBLE_EQ(g.ys.front(), c.y0);
        if (!c.overview) {
            // Row 0 is the southern one: file row 9 + 11; column 0 is file column 9.
            EXPECT_EQ(g.valueAt(0, 0), 9 + 100.0 * 20);
            EXPECT_EQ(g.valueAt(11, 11), 20 + 100.0 * 9);
        }
    }
    // A window outside the raster is refused.
    EXPECT_FALSE(source.readWindow(1, {60, 0, 10, 10}).ok);
}

}  // namespace
}  // namespace raster

// The picture of a field of data: arrows at the nodes' coordinates, nothing at holes, a
// dot for a zero vector, the arrows of a dense grid thinned evenly by the spacing, and the
// watch's readout at a node and at a hole.

#include <gdal.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quivera/field/levels.h"
#include "quivera/view/field_arrows.h"
#include "quivera/view/quivera_view.h"
#include "tests/quivera/view_test_support.h"
#include "tests/support/temp_dir.h"

namespace quivera::test {
namespace {

// A GeoTIFF of two bands, columns x rows pixels of 1 x 1 from (0, rows) down, each band
// filled by value(column, row-from-north).
template <class Value>
std::string writePair(const TempDir& dir, const std::string& name, int columns, int rows,
                      Value value) {
    GDALAllRegister();
    const std::string path = dir.file(name);
    GDALDatasetH memory =
        GDALCreate(GDALGetDriverByName("MEM"), "", columns, rows, 2, GDT_Float32, nullptr);
    double transform[6] = {0.0, 1.0, 0.0, static_cast<double>(rows), 0.0, -1.0};
    GDALSetGeoTransform(memory, transform);
    for (int b = 1; b <= 2; ++b) {
        std::vector<float> values;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) values.push_back(value(b, c, r));
        GDALRasterBandH band = GDALGetRasterBand(memory, b);
        GDALSetRasterNoDataValue(band, -9999);
        EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, columns, rows, values.data(), columns, rows,
                               GDT_Float32, 0, 0),
                  CE_None);
    }
    GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE, nullptr,
                             nullptr, nullptr));
    GDALClose(memory);
    return path;
}

gdi::Point tailOf(const VectorField& f, const PictureLayout& layout, int i, int j) {
    return {layout.originX + gdi::roundToPixel(dataColumnOffset(f, layout, j)),
            layout.originY + gdi::roundToPixel(dataRowOffset(f, layout, i))};
}

TEST(DataPicture, ArrowsAtNodesNothingAtHolesDotsForZeros) {
    TempDir dir;
    // 4 x 3 nodes: all (0, 1) but a hole at the southern row's first node and a zero vector
    // at its third one (the arrows point up, away from both).
    const std::string file = writePair(dir, "p.tif", 4, 3, [](int b, int c, int r) {
        if (r == 2 && c == 0) return -9999.0f;
        if (r == 2 && c == 2) return 0.0f;
        return b == 1 ? 0.0f : 1.0f;
    });
    ViewFixture fixture({400, 300});
    ASSERT_TRUE(fixture.document.load(file).ok);
    const VectorField& f = fixture.document.field();
    const gdi::Surface& picture = fixture.view.paint();
    const PictureLayout& layout = fixture.view.layout();
    // Every node but the hole: its band's colour at its tail.
    for (int i = 0; i <= f.ySteps; ++i) {
        for (int j = 0; j <= f.xSteps; ++j) {
            const gdi::Point tail = tailOf(f, layout, i, j);
            const bool hole = i == 0 && j == 0;
            const gdi::ColorWord expected =
                hole ? kBackgroundColor : f.colors[bandOf(f, f.magnitudes[i][j])];
            EXPECT_EQ(picture.pixel(tail.x, tail.y), expected) << i << "," << j;
        }
    }
    // The zero vector (row 0, column 2) is a 3 x 3 dot of band 0 with no shaft: the pixel
    // five above it is background.
    const gdi::Point zero = tailOf(f, layout, 0, 2);
    EXPECT_TRUE(allPixels(picture, {zero.x - 1, zero.y - 1, zero.x + 2, zero.y + 2}, f.colors[0]));
    EXPECT_EQ(picture.pixel(zero.x, zero.y - 5), kBackgroundColor);
    // The arrows of (0, 1) point up (y grows upwards): a pixel of the shaft five above a tail.
    const gdi::Point tail = tailOf(f, layout, 1, 1);
    EXPECT_EQ(picture.pixel(tail.x, tail.y - 5), f.colors[bandOf(f, 1.0f)]);
}

TEST(DataPicture, DenseGridsAreThinnedEvenly) {
    TempDir dir;
    const std::string file =
        writePair(dir, "dense.tif", 200, 100, [](int b, int, int) { return b == 1 ? 1.0f : 2.0f; });
    ViewFixture fixture({800, 600});
    ASSERT_TRUE(fixture.document.load(file).ok);
    VectorField& f = fixture.document.field();
    PictureLayout layout = fixture.view.layoutNow();
    DataArrowNodes nodes = dataArrowNodes(f, layout);
    ASSERT_TRUE(nodes.thinned);
    // Neighbouring nodes are 760 / 201 = 3.78 pixels apart: every fourth column is taken.
    ASSERT_GE(nodes.columns.size(), 2u);
    for (std::size_t k = 1; k < nodes.columns.size(); ++k)
        EXPECT_EQ(nodes.columns[k] - nodes.columns[k - 1], 4) << k;
    EXPECT_EQ(nodes.columns.size(), 50u);
    // 600 / 101 = 5.94 pixels: every third row.
    EXPECT_EQ(nodes.rows[1] - nodes.rows[0], 3);
    const std::string notice = fixture.view.fieldNotice();
    EXPECT_NE(notice.find("arrows at 50 x 34 of the 200 x 100 nodes, at least 12 pixels apart"),
              std::string::npos)
        << notice;
    f.spacing = 0;
    nodes = dataArrowNodes(f, layout);
    EXPECT_FALSE(nodes.thinned);
    EXPECT_EQ(nodes.columns.size(), 200u);
    EXPECT_EQ(fixture.view.fieldNotice(), "");
}

TEST(DataPicture, WatchReadsTheNodeOrSaysNoData) {
    TempDir dir;
    const std::string file = writePair(dir, "w.tif", 4, 3, [](int b, int c, int r) {
        if (r == 0 && c == 0) return -9999.0f;
        return b == 1 ? 3.0f : -4.0f;
    });
    ViewFixture fixture({400, 300});
    ASSERT_TRUE(fixture.document.load(file).ok);
    const VectorField& f = fixture.document.field();
    const PictureLayout layout = fixture.view.layoutNow();
    // Pixel centres: x 0.5 to 3.5, y 0.5 to 2.5.
    const gdi::Point node = tailOf(f, layout, 1, 2);
    EXPECT_EQ(fixture.view.watchReadoutAt(node),
              "x, y = 2.5, 1.5   vx, vy = 3, -4   |v| = 5   direction -53.1301\u00b0");
    const gdi::Point hole = tailOf(f, layout, 2, 0);
    EXPECT_EQ(fixture.view.watchReadoutAt(hole), "x, y = 0.5, 2.5   no data");
}

}  // namespace
}  // namespace quivera::test

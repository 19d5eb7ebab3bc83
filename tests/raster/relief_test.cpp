// Shaded relief: Horn's shades of small grids worked out by hand (flat, a slope facing each
// way, the neighbours of a hole, a degree grid against its projected twin), the blends of a
// channel, and the shade of a DEM against gdaldem's hillshade.

#include "platform/raster/relief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/raster/raster_reader.h"
#include "tests/support/relief_rasters.h"
#include "tests/support/temp_dir.h"

namespace raster {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Grid {
    int columns, rows;
    std::vector<double> values;  // row by row from row 0 (smallest y)
    std::vector<double> xs, ys;
    Grid(int c, int r, double dx, double dy, double x0 = 0, double y0 = 0)
        : columns(c), rows(r), values(static_cast<std::size_t>(c) * r, 0.0) {
        for (int i = 0; i < c; ++i) xs.push_back(x0 + i * dx);
        for (int j = 0; j < r; ++j) ys.push_back(y0 + j * dy);
    }
    double& at(int c, int r) { return values[static_cast<std::size_t>(r) * columns + c]; }
    std::vector<std::uint8_t> shade(const ReliefLight& light = {}, const ReliefGround& ground = {},
                                    int threads = 1) const {
        return shadeNodes(NodeValues<double>{values.data(), 1, columns}, xs, ys, ground, light,
                          threads);
    }
};

// 1 + 254 sin 45 = 180.6: a flat grid, its edges and corners too, in both forms.
TEST(Relief, FlatGridIsLitBySineOfAltitude) {
    Grid flat(5, 4, 10, 10);
    for (double& v : flat.values) v = 250;
    for (const bool multi : {false, true}) {
        const auto shades = flat.shade(ReliefLight{.multidirectional = multi});
        for (const std::uint8_t s : shades) EXPECT_EQ(s, 181);
    }
    ReliefLight high;
    high.altitude = 90;
    for (const std::uint8_t s : flat.shade(high)) EXPECT_EQ(s, 255);
}

// A plane at 45 degrees facing each way under the light from 315, 45: facing west or north
// (towards the light's side) 1 + 254 (sin 45 + sin 45 cos 45) / sqrt 2 = 217.8, facing east or
// south 1 + 254 (sin 45 - sin 45 cos 45) / sqrt 2 = 38.2; at every node, edges included.
TEST(Relief, PlanesFacingEachWayMatchHandValues) {
    struct Case {
        double p, q;  // rise per metre east and north
        int shade;
    };
    for (const Case& k : {Case{1, 0, 218}, Case{-1, 0, 38}, Case{0, 1, 38}, Case{0, -1, 218}}) {
        Grid plane(6, 5, 10, 20);
        for (int r = 0; r < plane.rows; ++r)
            for (int c = 0; c < plane.columns; ++c) plane.at(c, r) = k.p * c * 10 + k.q * r * 20;
        for (const std::uint8_t s : plane.shade()) EXPECT_EQ(s, k.shade) << k.p << " " << k.q;
        // A z factor of 2 doubles the slope: rising east, (sin 45 + 2 sin 45 cos 45) / sqrt 5
        // = 0.7634, 1 + 254 x 0.7634 = 194.9.
        if (k.p == 1) {
            for (const std::uint8_t s : plane.shade(ReliefLight{.zFactor = 2})) EXPECT_EQ(s, 195);
        }
    }
}

// A plane with holes: every node beside a hole keeps the plane's shade (its slope is taken
// from the valid neighbours alone), and a hole node has shade 0.
TEST(Relief, NodesBesideAHoleAreShadedFromTheirValidNeighbours) {
    Grid plane(7, 6, 10, 10);
    for (int r = 0; r < plane.rows; ++r)
        for (int c = 0; c < plane.columns; ++c) plane.at(c, r) = 10.0 * c;
    plane.at(3, 2) = kNaN;
    plane.at(4, 2) = kNaN;
    plane.at(0, 5) = kNaN;
    for (const bool multi : {false, true}) {
        const auto shades = plane.shade(ReliefLight{.multidirectional = multi});
        const int expected = multi ? shades[0] : 218;
        for (int r = 0; r < plane.rows; ++r) {
            for (int c = 0; c < plane.columns; ++c) {
                const std::uint8_t s = shades[static_cast<std::size_t>(r) * plane.columns + c];
                if (std::isnan(plane.at(c, r))) {
                    EXPECT_EQ(s, 0);
                } else {
                    EXPECT_EQ(s, expected) << c << "," << r;
                }
            }
        }
    }
    // A node whose neighbours are all holes is shaded as flat.
    Grid lonely(3, 3, 10, 10);
    for (double& v : lonely.values) v = kNaN;
    lonely.at(1, 1) = 5;
    EXPECT_EQ(lonely.shade()[4], 181);
}

// A degree grid near 60 N: each row's x spacing is scaled by the cosine of its latitude, so
// the row at 60 degrees is shaded as the projected grid of spacing 0.001 degree x metres of a
// degree x cos 60 along x and 0.001 degree x metres of a degree along y.
TEST(Relief, DegreeGridIsShadedLikeItsProjectedTwin) {
    const double degree = 6378137.0 * std::numbers::pi / 180;
    Grid degrees(6, 5, 0.001, 0.001, 10.0, 59.998);
    Grid metres(6, 5, 0.001 * degree * std::cos(60 * std::numbers::pi / 180), 0.001 * degree);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            const double z = 40.0 * c + 15.0 * r * r;
            degrees.at(c, r) = z;
            metres.at(c, r) = z;
        }
    }
    const auto geographic =
        degrees.shade({}, ReliefGround{.geographic = true, .metresPerUnit = degree});
    const auto projected = metres.shade();
    for (int c = 0; c < 6; ++c) EXPECT_EQ(geographic[2 * 6 + c], projected[2 * 6 + c]) << c;
    // Without the cosine the slopes along x would be half as steep.
    const auto unscaled = degrees.shade({}, ReliefGround{.metresPerUnit = degree});
    EXPECT_NE(unscaled[2 * 6 + 2], projected[2 * 6 + 2]);
}

// The reader's metres of a unit: a degree of WGS 84's ellipsoid, a foot of a projected system.
TEST(Relief, ReaderGivesMetresOfAUnit) {
    TempDir folder;
    struct Case {
        int epsg;
        double metres;
    };
    for (const Case& k : {Case{4326, 6378137.0 * std::numbers::pi / 180}, Case{32633, 1.0},
                          Case{2227, 0.3048006096}}) {
        TestRaster raster;
        raster.values = {1, 2, 3, 4, 5, 6};
        raster.transform = {10.0, 0.01, 0.0, 50.0, 0.0, -0.01};
        raster.epsg = k.epsg;
        const std::string path = folder.file("units" + std::to_string(k.epsg) + ".tif");
        writeTestRaster(path, raster);
        const RasterResult read = readRaster(path);
        ASSERT_TRUE(read.ok) << read.reason;
        EXPECT_NEAR(read.grid.metresPerUnit, k.metres, 1e-6) << k.epsg;
        EXPECT_FALSE(read.grid.spatialReference.empty());
    }
}

// The three blends of a channel, to the byte.
TEST(Relief, BlendsOfAChannel) {
    struct Case {
        ReliefBlend blend;
        int colour, shade, out;
    };
    for (const Case& k :
         {Case{ReliefBlend::Multiply, 200, 128, 100}, Case{ReliefBlend::Multiply, 255, 255, 255},
          Case{ReliefBlend::Multiply, 77, 0, 0}, Case{ReliefBlend::Overlay, 100, 200, 157},
          Case{ReliefBlend::Overlay, 200, 100, 188}, Case{ReliefBlend::Soft, 100, 255, 161},
          Case{ReliefBlend::Soft, 200, 100, 191}, Case{ReliefBlend::Soft, 90, 128, 90}}) {
        EXPECT_EQ(ReliefBlender::blendChannel(k.blend, k.colour, k.shade), k.out)
            << reliefBlendName(k.blend) << " " << k.colour << " " << k.shade;
        const ReliefBlender table(k.blend);
        EXPECT_EQ(table.channel(k.colour, k.shade), k.out);
    }
    // Word by word: red 200, green 100, blue 0 multiplied by 128.
    EXPECT_EQ(ReliefBlender(ReliefBlend::Multiply).colour(0x000064C8u, 128), 0x00003264u);
    ReliefBlend parsed;
    EXPECT_TRUE(parseReliefBlend("overlay", parsed));
    EXPECT_EQ(parsed, ReliefBlend::Overlay);
    EXPECT_FALSE(parseReliefBlend("screen", parsed));
}

// The shade between nodes is bilinear; a cell with a hole corner has none.
TEST(Relief, ShadeBetweenNodes) {
    ReliefShade shade{.columns = 2, .rows = 2, .shade = {100, 200, 100, 200}};
    const std::vector<double> nodes = {0.0, 1.0};
    EXPECT_EQ(shadeAt(shade, shadePlace(nodes, 0.25), shadePlace(nodes, 0.5)), 125);
    EXPECT_EQ(shadePlace(nodes, 1.5).index, 0);
    shade.shade[3] = 0;
    EXPECT_EQ(shadeAt(shade, shadePlace(nodes, 0.25), shadePlace(nodes, 0.5)), 0);
}

// One thread and several give the same shades.
TEST(Relief, ThreadsGiveTheSameShades) {
    Grid hills(150, 140, 30, 30);
    for (int r = 0; r < hills.rows; ++r)
        for (int c = 0; c < hills.columns; ++c)
            hills.at(c, r) = 100 * std::sin(c / 9.0) * std::cos(r / 7.0);
    hills.at(70, 70) = kNaN;
    EXPECT_EQ(hills.shade({}, {}, 1), hills.shade({}, {}, 3));
}

// The shade of a projected DEM written as a GeoTIFF against gdaldem hillshade
// -compute_edges: within 1 at 99.9 % of the nodes or more, in both forms and with other
// light; hole nodes are 0 in both, and the file keeps the DEM's georeferencing.
TEST(Relief, ShadeGeoTiffAgreesWithGdaldem) {
    TempDir folder;
    const std::string dem = folder.file("dem.tif");
    writeTestRaster(dem, reliefTestDem());
    const RasterResult read = readRaster(dem);
    ASSERT_TRUE(read.ok) << read.reason;
    const RasterGrid& g = read.grid;
    struct Case {
        ReliefLight light;
        std::string arguments;
    };
    for (const Case& k :
         {Case{{}, ""}, Case{ReliefLight{.multidirectional = true}, "-multidirectional"},
          Case{ReliefLight{.azimuth = 120, .altitude = 30, .zFactor = 2},
               "-az 120 -alt 30 -z 2"}}) {
        ReliefShade shade{
            .columns = g.columns,
            .rows = g.rows,
            .shade = shadeNodes(NodeValues<double>{g.values.data(), 1, g.columns}, g.xs, g.ys,
                                ReliefGround{.metresPerUnit = g.metresPerUnit}, k.light, 2)};
        ShadeGeoreference where{g.xs[0], g.xs[1] - g.xs[0], g.ys[0], g.ys[1] - g.ys[0],
                                g.spatialReference};
        std::string bytes, why;
        ASSERT_TRUE(shadeGeoTiff(shade, where, bytes, why)) << why;
        const std::string ours =
            folder.write("ours" + std::to_string(bytes.size()) + k.arguments + ".tif", bytes);
        const std::string theirs = folder.file("gdaldem" + k.arguments + ".tif");
        ASSERT_TRUE(runGdaldem(dem, theirs, k.arguments));
        double noData = 0;
        int w = 0, h = 0;
        const auto a = readByteBand(ours, &w, &h, &noData);
        const auto b = readByteBand(theirs);
        ASSERT_EQ(w, g.columns);
        ASSERT_EQ(h, g.rows);
        EXPECT_EQ(noData, 0.0);
        EXPECT_GE(shareWithinOne(a, b), 0.999) << k.arguments;
        EXPECT_EQ(a[90 * w + 101], 0);
        EXPECT_EQ(b[90 * w + 101], 0);
        GDALDatasetH ds = GDALOpen(ours.c_str(), GA_ReadOnly);
        ASSERT_NE(ds, nullptr);
        double transform[6];
        GDALGetGeoTransform(ds, transform);
        EXPECT_DOUBLE_EQ(transform[0], 500000.0);
        EXPECT_DOUBLE_EQ(transform[1], 30.0);
        EXPECT_DOUBLE_EQ(transform[3], 4100000.0);
        EXPECT_DOUBLE_EQ(transform[5], -30.0);
        EXPECT_NE(std::string(GDALGetProjectionRef(ds)).find("UTM zone 33N"), std::string::npos);
        GDALClose(ds);
    }
}

}  // namespace
}  // namespace raster

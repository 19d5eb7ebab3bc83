/*
 * Tests the grid function: interpolation between nodes, levels, band colours and the finished
 * images. The fast paths are held against slower definitions of the same thing: the cell search
 * against a scan, the sampler's tables against valueAt, row colouring against one value at a time,
 * and images against single pixels. These comparisons ask for exact equality, so the order of the
 * arithmetic matters on both sides. Random grids come from generators with fixed seeds, which
 * makes a failure repeatable. A grid needs its values in place before its levels are computed, and
 * its levels before it is coloured.
 */
#include "terrava/model/grid_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "terrava/model/band_colors.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/model/grid_sampler.h"

namespace terrava {
namespace {

// valueAt written the plain way: the cell found by scanning from the first one.
double valueAtByScan(const GridFunction& g, double x, double y) {
    if (x < g.xMin || y < g.yMin || x > g.xMax || y > g.yMax) return 0;
    const int n = g.nodeCountX - 1;
    const double dx = g.xMax - g.xMin;
    // The last cell is the default, so x = xMax lands in it. The comparison below is strict, which
    // puts a node line in the cell to its right: with xMin = 0, dx = 1 and n = 4, x = 0.25 is not
    // below 1/4 but is below 2/4, so i = 2.
    int i = n;
    for (int k = 1; k <= n - 1; ++k) {
        if ((x - g.xMin) < dx * k / n) {
            i = k;
            break;
        }
    }
    const int m = g.nodeCountY - 1;
    const double dy = g.yMax - g.yMin;
    int j = m;
    for (int k = 1; k <= m - 1; ++k) {
        if ((y - g.yMin) < dy * k / m) {
            j = k;
            break;
        }
    }
    // Cell i lies between nodes i - 1 and i. Multiplying before dividing is part of the
    // definition: another order could differ in the last bit and fail the exact comparisons.
    const double x0 = dx * (i - 1) / n + g.xMin, x1 = dx * i / n + g.xMin;
    const double y0 = dy * (j - 1) / m + g.yMin, y1 = dy * j / m + g.yMin;
    const auto& V = g.values;
    // Each node is weighted by the distance to the opposite side. In the middle of a unit cell
    // with 4 and 4 at the bottom, 5 and 10 at the top, this gives (5 + 2.5) * 0.5 + (2 + 2) * 0.5
    // = 5.75.
    return (((x - x0) * V[i][j] + (x1 - x) * V[i - 1][j]) * (y - y0) +
            ((x - x0) * V[i][j - 1] + (x1 - x) * V[i - 1][j - 1]) * (y1 - y)) /
           ((y1 - y0) * (x1 - x0));
}

GridFunction randomGrid(std::mt19937& rng, int nx, int ny, double x0, double x1, double y0,
                        double y1) {
    GridFunction g;
    g.xMin = x0;
    g.xMax = x1;
    g.yMin = y0;
    g.yMax = y1;
    // An ASSERT would not compile here, because it returns nothing and this function returns a
    // grid.
    EXPECT_TRUE(g.allocate(nx, ny, 4));
    std::uniform_real_distribution<double> value(-5, 5);
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) g.values[ix][iy] = value(rng);
    g.colors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFFFF};
    // Must come after the values are filled in, since the levels are spread between the lowest and
    // the highest of them.
    g.computeLevels();
    return g;
}

TEST(GridFunctionTest, SampleLevelsAndColours) {
    const GridFunction g = makeBuiltinSample();
    EXPECT_EQ(g.nodeCountX, 5);
    EXPECT_EQ(g.levelCount, 3);
    EXPECT_EQ(g.minValue, 0);
    EXPECT_EQ(g.maxValue, 10);
    ASSERT_EQ(g.levels.size(), 3u);
    // Three levels cut the range 0 to 10 into four equal bands, so they lie at 2.5, 5 and 7.5.
    EXPECT_EQ(g.levels[0], 2.5);
    EXPECT_EQ(g.levels[1], 5);
    EXPECT_EQ(g.levels[2], 7.5);
    EXPECT_EQ(g.steppedColor(5), 0x00FF0000u);  // a level belongs to the band above
    EXPECT_EQ(g.steppedColor(2.4999), 0x000000FFu);
    EXPECT_EQ(g.steppedColor(7.5), 0x0000FFFFu);
    EXPECT_EQ(g.blendedColor(3.75), g.colors[1]);  // middle of band 1
    // 5 is halfway between the band middles 3.75 and 6.25, so both channels come to 127.5, and
    // adding 0.5 before cutting off gives 128, or 0x80.
    EXPECT_EQ(g.blendedColor(5), 0x00808000u);     // halfway green to blue, 127.5 + 0.5
    EXPECT_EQ(g.blendedColor(1.25), g.colors[0]);
    EXPECT_EQ(g.blendedColor(0), g.colors[0]);
    EXPECT_EQ(g.blendedColor(8.75), g.colors[3]);
    EXPECT_EQ(g.blendedColor(10), g.colors[3]);
    EXPECT_EQ(g.steppedColor(NAN), g.colors[3]);
    EXPECT_EQ(g.blendedColor(NAN), g.colors[3]);
}

TEST(GridFunctionTest, OneLevelBlendsBetweenTheMiddlesOfTheHalves) {
    GridFunction g;
    g.xMax = g.yMax = 1;
    ASSERT_TRUE(g.allocate(2, 2, 1));
    // The other three nodes keep the zeros from allocate, so the range is 0 to 4, the one level is
    // 2 and the halves have their middles at 1 and 3.
    g.values[1][1] = 4;
    g.colors = {gdi::rgb(0, 0, 0), gdi::rgb(200, 100, 0)};
    g.computeLevels();
    EXPECT_EQ(g.levels[0], 2);
    EXPECT_EQ(g.blendedColor(1), g.colors[0]);
    EXPECT_EQ(g.blendedColor(3), g.colors[1]);
    EXPECT_EQ(g.blendedColor(2), gdi::rgb(100, 50, 0));
}

TEST(GridFunctionTest, ValueAtEdgesNodesAndOutside) {
    const GridFunction g = makeBuiltinSample();
    EXPECT_EQ(g.valueAt(0.3, -0.5), 4);
    EXPECT_NEAR(g.valueAt(2.0, 1.0), 10, 1e-14);  // 9.999999999999998 by the formula
    EXPECT_EQ(g.valueAt(std::nextafter(0.3, 0.0), 0), 0);
    EXPECT_EQ(g.valueAt(2.0000001, 0), 0);
    EXPECT_EQ(g.valueAt(1, -0.5000001), 0);
    EXPECT_EQ(g.valueAt(1, 1.0000001), 0);
    for (int ix = 0; ix < 5; ++ix) {
        for (int iy = 0; iy < 5; ++iy) {
            const double x = 0.3 + ix * (2.0 - 0.3) / 4, y = -0.5 + iy * (1.0 + 0.5) / 4;
            EXPECT_NEAR(g.valueAt(x, y), g.values[ix][iy], 1e-13) << ix << "," << iy;
        }
    }
    // Midway between nodes (0,0)=4, (1,0)=4, (0,1)=5, (1,1)=10.
    EXPECT_NEAR(g.valueAt(0.3 + 1.7 / 8, -0.5 + 1.5 / 8), 5.75, 1e-13);
}

TEST(GridFunctionTest, ConstantTimeCellSearchMatchesTheScan) {
    std::mt19937 rng(7);
    const struct {
        int nx, ny;
        double x0, x1, y0, y1;
    } grids[] = {{2, 2, 0, 1, 0, 1},
                 {5, 5, 0.3, 2.0, -0.5, 1.0},
                 {7, 3, -1e-3, 2e-3, 5, 5.1},
                 {13, 29, 1e6, 1e6 + 3, -7, 11},
                 {101, 64, -0.1, 0.7, 0.1, 0.3}};
    for (const auto& s : grids) {
        const GridFunction g = randomGrid(rng, s.nx, s.ny, s.x0, s.x1, s.y0, s.y1);
        std::uniform_real_distribution<double> ux(s.x0, s.x1), uy(s.y0, s.y1);
        for (int k = 0; k < 2000; ++k) {
            const double x = ux(rng), y = uy(rng);
            ASSERT_EQ(g.valueAt(x, y), valueAtByScan(g, x, y)) << x << "," << y;
        }
        // Node lines, their neighbours in the last place, and the edges.
        for (int i = 0; i < s.nx; ++i) {
            // Takes about seven steps through the rows of a tall grid: 29 rows give a step of 4,
            // while 5 rows give 5 / 7 = 0, which max raises to 1 so that the loop moves on.
            for (int j = 0; j < s.ny; j += std::max(1, s.ny / 7)) {
                // The same node line computed in two orders; the results may differ in the last
                // bit, and both are tried.
                const double xs[] = {s.x0 + i * (s.x1 - s.x0) / (s.nx - 1),
                                     (s.x1 - s.x0) * i / (s.nx - 1) + s.x0};
                const double y = (s.y1 - s.y0) * j / (s.ny - 1) + s.y0;
                for (double x : xs) {
                    for (double px :
                         {std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)}) {
                        for (double py :
                             {std::nextafter(y, -INFINITY), y, std::nextafter(y, INFINITY)}) {
                            ASSERT_EQ(g.valueAt(px, py), valueAtByScan(g, px, py))
                                << px << "," << py;
                        }
                    }
                }
            }
        }
    }
}

// The sampler's tables must give valueAt's every bit, on node lines and their
// neighbours in the last place, at the edges, outside and for NaN.
TEST(GridFunctionTest, SamplerGivesValueAtExactly) {
    std::mt19937 rng(5);
    const struct {
        int nx, ny;
        double x0, x1, y0, y1;
    } grids[] = {{2, 2, 0, 1, 0, 1},
                 {7, 3, -1e-3, 2e-3, 5, 5.1},
                 {13, 29, 1e6, 1e6 + 3, -7, 11},
                 {101, 64, -0.1, 0.7, 0.1, 0.3}};
    for (const auto& s : grids) {
        const GridFunction g = randomGrid(rng, s.nx, s.ny, s.x0, s.x1, s.y0, s.y1);
        const GridSampler sampler(g);
        std::uniform_real_distribution<double> ux(s.x0 - 0.1 * (s.x1 - s.x0), s.x1 * 1.01);
        std::uniform_real_distribution<double> uy(s.y0 - 0.1 * (s.y1 - s.y0), s.y1 * 1.01);
        std::vector<double> xs{s.x0, s.x1, NAN, INFINITY}, ys{s.y0, s.y1, NAN, -INFINITY};
        for (int k = 0; k < 500; ++k) xs.push_back(ux(rng)), ys.push_back(uy(rng));
        for (int i = 0; i < s.nx; ++i) {
            const double x = (s.x1 - s.x0) * i / (s.nx - 1) + s.x0;
            for (double p : {std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)}) {
                xs.push_back(p);
            }
        }
        for (int j = 0; j < s.ny; ++j) {
            const double y = (s.y1 - s.y0) * j / (s.ny - 1) + s.y0;
            for (double p : {std::nextafter(y, -INFINITY), y, std::nextafter(y, INFINITY)}) {
                ys.push_back(p);
            }
        }
        for (double x : xs) {
            for (std::size_t k = 0; k < ys.size(); k += 3) {
                const double want = g.valueAt(x, ys[k]), got = sampler.valueAt(x, ys[k]);
                // Compares the bits, because == would call two NaNs different and would call 0 and
                // -0 equal.
                ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << x << "," << ys[k];
            }
        }
    }
    // A grid without nodes gives 0, as a point outside a grid does.
    EXPECT_EQ(GridSampler(GridFunction{}).valueAt(0, 0), 0);
}

TEST(GridFunctionTest, ImagesEqualThePixelByPixelDefinition) {
    std::mt19937 rng(11);
    GridFunction g = randomGrid(rng, 9, 6, -1, 3, 2, 4);
    g.mapWidth = 173;
    g.mapHeight = 61;
    // On one thread, on several, and on more threads than rows.
    for (const int threads : {1, 3, 8, 100}) {
        // Emptied first, so that images left from the previous thread count cannot pass for new
        // ones.
        g.steppedBitmap = gdi::Surface();
        g.blendedBitmap = gdi::Surface();
        ASSERT_TRUE(g.buildImages(threads));
        ASSERT_EQ(g.steppedBitmap.width(), 173);
        ASSERT_EQ(g.blendedBitmap.height(), 61);
        for (int px = 0; px < g.mapWidth; ++px) {
            for (int py = 0; py < g.mapHeight; ++py) {
                const double v = g.valueAtPixel(px, py);
                ASSERT_EQ(g.steppedBitmap.pixel(px, py), g.steppedColor(v))
                    << px << "," << py << ", " << threads << " threads";
                ASSERT_EQ(g.blendedBitmap.pixel(px, py), g.blendedColor(v))
                    << px << "," << py << ", " << threads << " threads";
            }
        }
    }
    // Pixel (0, 0) shows (xMin, yMax).
    EXPECT_EQ(g.valueAtPixel(0, 0), g.valueAt(-1, 4));
    // An empty map is no failure: the call succeeds and the old images are gone.
    g.mapWidth = 0;
    ASSERT_TRUE(g.buildImages());
    EXPECT_TRUE(g.steppedBitmap.isEmpty());
    EXPECT_TRUE(g.blendedBitmap.isEmpty());
}

// The row colourings give, value for value, what stepped and blended give one value at a
// time: values on and beside every level and every band middle, outside the range, NaN and
// infinities, in runs and scattered, for ordered levels and for those the runs cannot use.
TEST(GridFunctionTest, RowColouringsEqualTheColourOfEachValue) {
    std::mt19937 rng(5);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<GridFunction> grids;
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));  // 4 levels, 5 colours
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    grids.back().hasHoles = true;
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    grids.back().levels[2] = grids.back().levels[1];  // a level twice
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    std::swap(grids.back().levels[1], grids.back().levels[2]);  // out of order
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    grids.back().colors.resize(3);  // fewer colours than levels
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    grids.back().levels.assign(4, grids.back().levels[0]);  // every level one value
    grids.push_back(randomGrid(rng, 5, 4, 0, 1, 0, 1));
    grids.back().maxValue = grids.back().minValue;  // flat

    for (const GridFunction& g : grids) {
        // The distance from the start of the vector is the grid's index, which tells the cases
        // apart in a failure message.
        SCOPED_TRACE(&g - grids.data());
        std::vector<double> marks = {g.minValue, g.maxValue, 0, inf, -inf, NAN, 1e300, -1e300};
        // Half the width of a band. For a range of 0 to 10 with levels 2, 4, 6 and 8 it is 10 / (2
        // * 4 + 2) = 1, so the middles are at min + h = 1 and at level + h = 3, 5, 7 and 9.
        const double h = (g.maxValue - g.minValue) / (2 * static_cast<double>(g.levels.size()) + 2);
        marks.push_back(g.minValue + h);
        for (double level : g.levels) {
            marks.push_back(level);
            marks.push_back(level + h);
        }
        std::vector<double> values;
        for (double m : marks) {
            values.push_back(m);
            values.push_back(std::nextafter(m, inf));
            values.push_back(std::nextafter(m, -inf));
        }
        std::uniform_real_distribution<double> spread(g.minValue - 1, g.maxValue + 1);
        for (int k = 0; k < 400; ++k) values.push_back(spread(rng));
        std::vector<double> sorted;
        // Drops NaN, the one value not equal to itself: std::sort needs a consistent order, and
        // NaN has none.
        std::copy_if(values.begin(), values.end(), std::back_inserter(sorted),
                     [](double v) { return v == v; });
        std::sort(sorted.begin(), sorted.end());  // long runs of one band
        values.insert(values.end(), sorted.begin(), sorted.end());
        values.insert(values.end(), sorted.rbegin(), sorted.rend());

        const BandColoring coloring(g);
        std::vector<gdi::ColorWord> stepped(values.size()), blended(values.size());
        coloring.steppedRow(values.data(), values.size(), stepped.data());
        coloring.blendedRow(values.data(), values.size(), blended.data());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Starts again from 0 for each value, so the expected colour does not depend on the
            // value before it.
            int hint = 0;
            ASSERT_EQ(stepped[i], coloring.stepped(values[i], hint)) << values[i];
            hint = 0;
            ASSERT_EQ(blended[i], coloring.blended(values[i], hint)) << values[i];
        }
    }
}

TEST(GridFunctionTest, ConstantFunctionIsDrawnInTheTopColourEverywhere) {
    GridFunction g;
    g.xMin = 0.1;
    g.xMax = 0.7;
    g.yMin = 0.3;
    g.yMax = 1.9;
    ASSERT_TRUE(g.allocate(4, 7, 3));
    for (int ix = 0; ix < 4; ++ix)
        for (int iy = 0; iy < 7; ++iy) g.values[ix][iy] = 0.1;
    g.colors = {1, 2, 3, 4};
    g.computeLevels();
    // With no range to spread over, the levels all fall on the value itself. Interpolation can
    // round to just below 0.1, and such a value would count as under every level and take colour
    // 1; the loops below ask for colour 4 at each pixel.
    for (double l : g.levels) EXPECT_EQ(l, 0.1);
    g.mapWidth = 97;
    g.mapHeight = 53;
    ASSERT_TRUE(g.buildImages());
    for (int py = 0; py < 53; ++py) {
        for (int px = 0; px < 97; ++px) {
            ASSERT_EQ(g.steppedBitmap.pixel(px, py), 4u);
            ASSERT_EQ(g.blendedBitmap.pixel(px, py), 4u);
        }
    }
}

TEST(GridFunctionTest, AllocateRefusesBadCountsAndLeavesAnEmptyGrid) {
    // Starts from a filled grid, so that a refusal has something to clear away.
    GridFunction g = makeBuiltinSample();
    EXPECT_FALSE(g.allocate(1, 5, 3));
    EXPECT_FALSE(g.hasNodes());
    EXPECT_EQ(g.valueAt(1, 0), 0);
    // That would be 10,000,000,000 nodes, a product that no longer fits a 32-bit int.
    EXPECT_FALSE(g.allocate(100000, 100000, 3));
    EXPECT_FALSE(g.allocate(3, 3, 0));
    // A refusal does not spoil the object: the same grid can be allocated afterwards. Two levels
    // bound three bands, hence three colours.
    EXPECT_TRUE(g.allocate(2, 3, 2));
    EXPECT_EQ(g.colors.size(), 3u);
}

}  // namespace
}  // namespace terrava

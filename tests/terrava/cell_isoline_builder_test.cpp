#include "terrava/isolines/cell_isoline_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "terrava/isolines/cell_isoline_traversal.h"
#include "terrava/isolines/map_pixel.h"
#include "terrava/model/builtin_sample.h"

namespace terrava {
namespace {

// A 2 x 2 grid (one cell) over [0, 1] x [0, 1] with a 100 x 100 map.
GridFunction oneCell(double vLL, double vLR, double vUL, double vUR) {
    GridFunction g;
    g.xMax = g.yMax = 1;
    g.allocate(2, 2, 1);
    g.values[0][0] = vLL;
    g.values[1][0] = vLR;
    g.values[0][1] = vUL;
    g.values[1][1] = vUR;
    g.colors = {0, 1};
    g.computeLevels();
    g.mapWidth = g.mapHeight = 100;
    return g;
}

std::vector<Line> drain(CellIsolineBuilder& b) {
    std::vector<Line> out;
    Line l;
    while (b.nextSegment(l)) out.push_back(l);
    return out;
}

std::vector<Line> cellSegments(const GridFunction& g, bool parabolic, double level, int ix = 0,
                               int iy = 0) {
    CellIsolineBuilder b(g);
    b.buildCell(ix, iy, parabolic, level);
    return drain(b);
}

TEST(CellIsolineBuilderTest, ParabolaRootsOfTheWorkedCases) {
    const struct {
        double a, b, c, level;
        int count;
        double first, second;
    } cases[] = {
        {0, 1, 0, 0.75, 2, 0.25, 0.75},
        {0, 0.75, 1, 0.75, 1, 0.5, 0},
        {0, 0.5, 1, 0.25, 1, 0.25, 0},
        {2, 1, 2, 1.5, 2, (std::sqrt(8.0) + 4) / 8, (4 - std::sqrt(8.0)) / 8},
        {1, 1, 1, 3, -1, 0, 0},      // flat with equal ends
        {0, 0.5, 1, 1, 0, 0, 0},     // flat, level at an end: not strictly inside
        {0, 1, 0, 2, 0, 0, 0},       // D < 0
        {0, 1, 0, 1, 1, 0.5, 0},     // touches: D = 0 at 0.5
        {0, -1, -4, 0.25, 0, 0, 0},  // touches at -0.5 (D = 0 outside [0, 1])
    };
    for (const auto& c : cases) {
        const ParabolaRoots r = CellIsolineBuilder::parabolaRoots(c.a, c.b, c.c, c.level);
        EXPECT_EQ(r.count, c.count) << c.a << " " << c.b << " " << c.c << " " << c.level;
        if (r.count >= 1) {
            EXPECT_EQ(r.first, c.first);
        }
        if (r.count == 2) {
            EXPECT_EQ(r.second, c.second);
        }
    }
}

TEST(CellIsolineBuilderTest, LinksThreeAndFourPoints) {
    const GridFunction g = oneCell(0, 0, 0, 0);
    CellIsolineBuilder b(g);
    CellIsolineBuilder::PointList three;
    three.pushBack({0, 0});
    three.pushBack({2, 0});
    three.pushBack({1, 1});
    b.linkTrianglePoints(three);  // d01 is the longest side: (P1, P2) then (P0, P2)
    EXPECT_EQ(drain(b), (std::vector<Line>{{{2, 0}, {1, 1}}, {{0, 0}, {1, 1}}}));

    CellIsolineBuilder::PointList crossing;  // P0-P2 crosses P1-P3
    crossing.pushBack({0, 0});
    crossing.pushBack({1, 0});
    crossing.pushBack({1, 1});
    crossing.pushBack({0, 1});
    b.linkTrianglePoints(crossing);
    EXPECT_EQ(drain(b), (std::vector<Line>{{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}}));

    CellIsolineBuilder::PointList apart;  // P0-P2 and P1-P3 do not cross
    apart.pushBack({0, 0});
    apart.pushBack({0, 1});
    apart.pushBack({1, 0});
    apart.pushBack({1, 1});
    b.linkTrianglePoints(apart);
    EXPECT_EQ(drain(b), (std::vector<Line>{{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}}));

    CellIsolineBuilder::PointList five = apart;
    five.pushBack({0.5, 0.5});
    b.linkTrianglePoints(five);
    EXPECT_TRUE(drain(b).empty());

    EXPECT_FALSE(CellIsolineBuilder::segmentsCross({0, 0}, {1, 0}, {0, 1}, {1, 1}));  // parallel
    EXPECT_FALSE(
        CellIsolineBuilder::segmentsCross({0, 0}, {1, 1}, {1, 1}, {2, 0}));  // touching ends
    EXPECT_TRUE(CellIsolineBuilder::isNewPoint(three, 0, 0.00001));
    EXPECT_FALSE(CellIsolineBuilder::isNewPoint(three, 0, 0.000009));
}

// f = 2x + 2y - 4xy: corners 0, 2, 2, 0, centre 1; level 0.75.
TEST(CellIsolineBuilderTest, SaddleCellInLinearMode) {
    const GridFunction g = oneCell(0, 2, 2, 0);
    EXPECT_EQ(cellSegments(g, false, 0.75), (std::vector<Line>{
                                                {{0.625, 0.625}, {0.625, 1}},
                                                {{0, 0.375}, {0.375, 0.375}},
                                                {{0.375, 0.375}, {0.375, 0}},
                                                {{1, 0.625}, {0.625, 0.625}},
                                            }));
}

TEST(CellIsolineBuilderTest, SaddleCellInParabolicMode) {
    const GridFunction g = oneCell(0, 2, 2, 0);
    CellIsolineBuilder b(g);
    b.buildCell(0, 0, true, 0.75);
    // The main diagonal meets the level at s = 0.25 and 0.75; the anti-diagonal never.
    ASSERT_EQ(b.leftPoints.size(), 2u);
    EXPECT_EQ(b.leftPoints[1], (DPoint{0.25, 0.25}));
    EXPECT_EQ(b.topPoints[1], (DPoint{0.75, 0.75}));
    EXPECT_EQ(drain(b), (std::vector<Line>{
                            {{0.75, 0.75}, {0.625, 1}},
                            {{0, 0.375}, {0.25, 0.25}},
                            {{0.25, 0.25}, {0.375, 0}},
                            {{1, 0.625}, {0.75, 0.75}},
                        }));
    // In pixels of the 100 x 100 map: (0.75, 0.75) -> (75, 25), (0.625, 1) -> (63, 0).
    b.buildCell(0, 0, true, 0.75);
    Line first;
    ASSERT_TRUE(b.nextSegment(first));
    EXPECT_EQ(mapPixelOf(g, first.p1), (gdi::Point{75, 25}));
    EXPECT_EQ(mapPixelOf(g, first.p2), (gdi::Point{63, 0}));
}

TEST(CellIsolineBuilderTest, AnEqualCellGivesBothDiagonalsTwice) {
    const GridFunction g = oneCell(1, 1, 1, 1);
    const DPoint LL{0, 0}, LR{1, 0}, UL{0, 1}, UR{1, 1}, C{0.5, 0.5};
    for (bool parabolic : {false, true}) {
        EXPECT_EQ(cellSegments(g, parabolic, 1), (std::vector<Line>{
                                                     {UR, C},
                                                     {UL, C},  // upper
                                                     {UL, C},
                                                     {LL, C},  // left
                                                     {LR, C},
                                                     {LL, C},  // lower
                                                     {UR, C},
                                                     {LR, C},  // right
                                                 }))
            << parabolic;
    }
}

TEST(CellIsolineBuilderTest, NodeAndCentreTolerances) {
    // A corner half the node tolerance off the level is on it; twice off is not.
    const GridFunction near = oneCell(1 + 0.000005, 3, 0, 0);
    CellIsolineBuilder b(near);
    b.buildCell(0, 0, false, 1);
    EXPECT_EQ(b.leftPoints[0], (DPoint{0, 0}));
    const GridFunction far = oneCell(1 + 0.00002, 3, 0, 0);
    CellIsolineBuilder b2(far);
    b2.buildCell(0, 0, false, 1);
    for (const DPoint& p : b2.leftPoints) EXPECT_NE(p, (DPoint{0, 0}));
    EXPECT_FALSE(drain(b2).empty());
    // A centre half the node tolerance off the level is not taken as a point.
    const GridFunction centre = oneCell(0, 2, 2, 0);  // centre value 1
    CellIsolineBuilder b3(centre);
    b3.buildCell(0, 0, false, 1 + 0.000005);
    for (const DPoint& p : b3.topPoints) EXPECT_NE(p, (DPoint{0.5, 0.5}));
    b3.buildCell(0, 0, false, 1);
    EXPECT_EQ(b3.topPoints.size(), 2u);  // the centre only once, then nothing else new
    // Levels beyond every value give nothing, in both modes.
    for (bool parabolic : {false, true}) {
        EXPECT_TRUE(cellSegments(centre, parabolic, 2.0001).empty());
        EXPECT_TRUE(cellSegments(centre, parabolic, -0.0001).empty());
    }
}

TEST(CellIsolineBuilderTest, BoundarySegmentIsOrientedWithZeroOutside) {
    // Values 5 along the bottom edge, 0 above: the level 5 isoline lies on y = 0;
    // the outside reads 0 and the inside is below 5 too, so compare them.
    const GridFunction g = oneCell(5, 5, 9, 9);
    CellIsolineBuilder b(g);
    Line bottom{{1, 0}, {0, 0}};
    b.orientSegment(bottom);  // left of (1,0)->(0,0) is below: outside, 0 < inside values
    EXPECT_EQ(bottom, (Line{{0, 0}, {1, 0}}));
}

// Orienting with the probes read within the cell being built must swap exactly the
// segments the located probes swap: segments inside the cell, along and across its edges,
// of no length, on flat and steep cells, far from the origin, and beside holes.
TEST(CellIsolineBuilderTest, OrientingWithinTheCellMatchesTheLocatedProbes) {
    std::mt19937 rng(11);
    const double inf = std::numeric_limits<double>::infinity();
    for (int trial = 0; trial < 8; ++trial) {
        GridFunction g;
        g.xMin = trial % 4 == 1 ? 1e7 : -2;
        g.xMax = g.xMin + (trial % 2 == 0 ? 5 : 1e-3);
        g.yMin = 0;
        g.yMax = 4;
        ASSERT_TRUE(g.allocate(6, 5, 3));
        std::uniform_real_distribution<double> value(-3, 3);
        for (int ix = 0; ix < 6; ++ix) {
            for (int iy = 0; iy < 5; ++iy) g.values[ix][iy] = ix % 3 == 0 ? 1.0 : value(rng);
        }
        g.colors.assign(4, 0);
        g.computeLevels();
        if (trial == 6) g.values[2][2] = std::nan("");
        if (trial == 7) g.values[3][1] = inf;
        g.mapWidth = g.mapHeight = 200;
        CellIsolineBuilder fast(g), plain(g);
        plain.setShortcuts(false);
        const double dx = (g.xMax - g.xMin) / 5, dy = (g.yMax - g.yMin) / 4;
        std::uniform_real_distribution<double> within(-0.2, 1.2);
        for (int ix = 0; ix < 5; ++ix) {
            for (int iy = 0; iy < 4; ++iy) {
                fast.buildCell(ix, iy, false, 0.0);
                auto at = [&](double fx, double fy) {
                    return DPoint{g.xMin + (ix + fx) * dx, g.yMin + (iy + fy) * dy};
                };
                std::vector<Line> lines = {{at(0, 0), at(1, 0)},
                                           {at(0, 0.5), at(0, 0.5)},
                                           {at(0, 0), at(1, 1)},
                                           {at(1, 0.3), at(0, 0.7)},
                                           {at(0, 1), at(0, 0)}};
                for (int k = 0; k < 60; ++k) {
                    lines.push_back({at(within(rng), within(rng)), at(within(rng), within(rng))});
                }
                for (const Line& line : lines) {
                    Line a = line, b = line;
                    const bool swapped = fast.orientSegment(a);
                    ASSERT_EQ(swapped, plain.orientSegment(b));
                    ASSERT_EQ(swapped, std::memcmp(&a, &line, sizeof a) != 0);
                    ASSERT_EQ(0, std::memcmp(&a, &b, sizeof a))
                        << "trial " << trial << " cell " << ix << "," << iy;
                }
            }
        }
    }
}

// The cell skipping must never change a cell's segments.
TEST(CellIsolineBuilderTest, SkippingCellsChangesNothing) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 24; ++trial) {
        const double scale = trial % 3 == 0 ? 1e6 : trial % 3 == 1 ? 1 : 1e-3;
        const double offset = trial % 4 == 0 ? 1e7 : 0;
        GridFunction g;
        g.xMin = offset;
        g.xMax = offset + 1 + trial;
        g.yMin = -2;
        g.yMax = 3;
        const int nx = 3 + trial % 7, ny = 2 + trial % 5;
        ASSERT_TRUE(g.allocate(nx, ny, 5));
        std::uniform_real_distribution<double> value(-scale, scale);
        std::uniform_int_distribution<int> pick(0, 4);
        for (int ix = 0; ix < nx; ++ix) {
            for (int iy = 0; iy < ny; ++iy) {
                // Some nodes repeat a few values exactly, so levels hit corners and flat cells.
                g.values[ix][iy] = pick(rng) == 0 ? scale * 0.5 : value(rng);
            }
        }
        g.colors.assign(6, 0);
        g.computeLevels();
        g.mapWidth = 300;
        g.mapHeight = 200;
        std::vector<double> levels(g.levels);
        for (double v : {scale * 0.5, g.minValue, g.maxValue}) {
            for (double d : {0.0, 0.000005, -0.000005, 0.00001, -0.00001, 0.00002, -0.00002, 1e-9,
                             scale * 1e-3}) {
                levels.push_back(v + d);
            }
        }
        for (int k = 0; k < 20; ++k) levels.push_back(value(rng) * 1.2);
        for (bool parabolic : {false, true}) {
            CellIsolineBuilder fast(g), full(g);
            full.setShortcuts(false);
            for (double level : levels) {
                for (int ix = 0; ix < nx - 1; ++ix) {
                    for (int iy = 0; iy < ny - 1; ++iy) {
                        fast.buildCell(ix, iy, parabolic, level);
                        full.buildCell(ix, iy, parabolic, level);
                        ASSERT_EQ(drain(fast), drain(full)) << "trial " << trial << " parabolic "
                                                            << parabolic << " level " << level;
                    }
                }
            }
        }
    }
}

// Passing over whole blocks of cells, and over cells by their own range, must give every
// segment of the plain cell-by-cell procedure, in the same order, level by level and all
// levels at once: columns taller than a block, with smooth slopes, plateaus on the level,
// steps and non-finite nodes.
TEST(CellIsolineBuilderTest, SkippingBlocksGivesTheSegmentsOfEveryCell) {
    auto segments = [](CellIsolineBuilder& b, bool parabolic, double level) {
        std::vector<Line> out;
        b.forEachSegment(parabolic, level, [&](const Line& l) { out.push_back(l); });
        return out;
    };
    std::mt19937 rng(7);
    const double inf = std::numeric_limits<double>::infinity();
    for (int trial = 0; trial < 12; ++trial) {
        const double scale = trial % 3 == 0 ? 1e5 : trial % 3 == 1 ? 1 : 1e-4;
        GridFunction g;
        g.xMin = trial % 4 == 0 ? 1e6 : -1;
        g.xMax = g.xMin + 2 + trial;
        g.yMin = -3;
        g.yMax = 4;
        const int nx = 3 + trial % 4;
        const int ny = CellIsolineBuilder::kBlockCells * (2 + trial % 3) + trial % 5 - 1;
        ASSERT_TRUE(g.allocate(nx, ny, 7));
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        for (int ix = 0; ix < nx; ++ix) {
            for (int iy = 0; iy < ny; ++iy) {
                double v = scale * (std::sin(0.3 * iy + ix) + noise(rng));
                if (iy % 23 < 4) v = scale * 0.25;  // a plateau on one of the test levels
                g.values[ix][iy] = v;
            }
        }
        g.colors.assign(8, 0);
        g.computeLevels();
        if (trial % 6 == 5) {
            g.values[1][ny / 2] = trial % 4 == 1 ? inf : std::nan("");
        }
        g.mapWidth = 400;
        g.mapHeight = 300;
        std::vector<double> levels(g.levels);
        for (double d : {0.0, 0.00001, -0.00002, 1e-9, scale * 1e-3}) {
            levels.push_back(scale * 0.25 + d);
            levels.push_back(g.minValue + d);
            levels.push_back(g.maxValue - d);
        }
        std::vector<double> sorted = levels;
        std::sort(sorted.begin(), sorted.end());
        for (bool parabolic : {false, true}) {
            CellIsolineBuilder fast(g), full(g);
            full.setShortcuts(false);
            // All levels at once, cell by cell: the same segments in the same order.
            auto allLevels = [&](CellIsolineBuilder& b) {
                std::vector<Line> out;
                b.forEachSegmentOfLevels(
                    parabolic, sorted, [&](const Line& l) { out.push_back(l); }, 0, nx - 1);
                return out;
            };
            const auto together = allLevels(fast);
            const auto expectedTogether = allLevels(full);
            ASSERT_EQ(together.size(), expectedTogether.size())
                << "trial " << trial << " parabolic " << parabolic;
            EXPECT_TRUE(together.empty() || std::memcmp(together.data(), expectedTogether.data(),
                                                        together.size() * sizeof(Line)) == 0)
                << "trial " << trial << " parabolic " << parabolic;
            for (double level : levels) {
                // Bit for bit, as a NaN node gives NaN points.
                const auto expected = segments(full, parabolic, level);
                const auto got = segments(fast, parabolic, level);
                ASSERT_EQ(got.size(), expected.size())
                    << "trial " << trial << " parabolic " << parabolic << " level " << level;
                EXPECT_TRUE(got.empty() || std::memcmp(got.data(), expected.data(),
                                                       got.size() * sizeof(Line)) == 0)
                    << "trial " << trial << " parabolic " << parabolic << " level " << level;
            }
        }
    }
}

TEST(CellIsolineBuilderTest, SampleGridInBothModes) {
    // The outer-edge points do not depend on the diagonal mode.
    GridFunction g = makeBuiltinSample();
    g.mapWidth = 600;
    g.mapHeight = 440;
    CellIsolineBuilder b(g);
    b.buildCell(0, 0, false, 7.5);
    const auto linear = drain(b);
    b.buildCell(0, 0, true, 7.5);
    const auto parabolic = drain(b);
    ASSERT_FALSE(linear.empty());
    ASSERT_FALSE(parabolic.empty());
    auto onEdge = [&](const DPoint& p) {
        return p.x == g.xMin || p.y == g.yMin || p.x == g.xMin + (g.xMax - g.xMin) / 4 ||
               p.y == g.yMin + (g.yMax - g.yMin) / 4;
    };
    std::vector<DPoint> edgeLinear, edgeParabolic;
    for (const auto& l : linear)
        for (const auto& p : {l.p1, l.p2})
            if (onEdge(p)) edgeLinear.push_back(p);
    for (const auto& l : parabolic)
        for (const auto& p : {l.p1, l.p2})
            if (onEdge(p)) edgeParabolic.push_back(p);
    std::sort(edgeLinear.begin(), edgeLinear.end(),
              [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::sort(edgeParabolic.begin(), edgeParabolic.end(),
              [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(edgeLinear, edgeParabolic);
}

}  // namespace
}  // namespace terrava

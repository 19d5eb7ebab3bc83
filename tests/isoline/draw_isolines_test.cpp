#include "isoline/contour/draw_isolines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "isoline/model/mesh.h"
#include "tests/isoline/recording_sink.h"

namespace isoline {
namespace {

using test::lineEvent;
using test::moveEvent;
using test::RecordingSink;
using test::SinkEvent;
using Events = std::vector<SinkEvent>;

// The unit cell (0, 0)..(1, 1) with corner values z0..z3 (c0 lower left, counter-clockwise).
IsolineCell unitCell(float z0, float z1, float z2, float z3) {
    return IsolineCell{0, 1, 0, 1, z0, z1, z2, z3};
}

Events quadEvents(const IsolineCell& cell, float level) {
    RecordingSink sink;
    drawQuadIsoline(cell, level, sink);
    return sink.events;
}

Events triangleEvents(const IsolineCell& cell, float level) {
    RecordingSink sink;
    drawCellTriangles(cell, level, sink);
    return sink.events;
}

Events drawnEvents(const Mesh& mesh, std::vector<float> levels, bool hasExtra, float extra,
                   BuildType type) {
    RecordingSink sink;
    drawIsolines(mesh.window(), levels, hasExtra, extra, type, sink);
    return sink.events;
}

// drawIsolines without passing over any cell: every cell goes through its build step.
Events everyCellEvents(const MeshWindow& w, const std::vector<float>& levels, BuildType type) {
    RecordingSink sink;
    for (const float level : levels) {
        for (int j = 1; j < w.rowCount; ++j) {
            for (int k = 0; k + 1 < w.columnCount; ++k) {
                const IsolineCell cell{w.xs[k],           w.xs[k + 1],       w.ys[j - 1],
                                       w.ys[j],           w.value(j - 1, k), w.value(j - 1, k + 1),
                                       w.value(j, k + 1), w.value(j, k)};
                // A cell with a NaN corner is a hole, which no isoline enters.
                if (std::isnan(cell.z0) || std::isnan(cell.z1) || std::isnan(cell.z2) ||
                    std::isnan(cell.z3)) {
                    continue;
                }
                if (type == BuildType::QuadsAndTriangles) {
                    drawQuadIsoline(cell, level, sink);
                } else {
                    drawCellTriangles(cell, level, sink);
                }
            }
        }
    }
    return sink.events;
}

TEST(DrawIsolines, ACellAllAboveOrAllBelowDrawsNothing) {
    for (const float level : {-1.0f, 5.0f}) {
        EXPECT_TRUE(quadEvents(unitCell(0, 1, 4, 2), level).empty());
        EXPECT_TRUE(triangleEvents(unitCell(0, 1, 4, 2), level).empty());
    }
}

TEST(DrawIsolines, TheRampCellInBothBuildTypes) {
    const IsolineCell cell = unitCell(0, 2, 2, 0);
    EXPECT_EQ(quadEvents(cell, 1), (Events{moveEvent(0.5f, 0), lineEvent(0.5f, 1)}));
    // Bottom, right and top triangles; the left one has no crossing.
    EXPECT_EQ(triangleEvents(cell, 1),
              (Events{moveEvent(0.5f, 0), lineEvent(0.5f, 0.5f), moveEvent(0.5f, 0.5f),
                      lineEvent(0.5f, 0.5f), moveEvent(0.5f, 0.5f), lineEvent(0.5f, 1)}));
}

TEST(DrawIsolines, ASaddleCellIsSplitIntoTrianglesInBothBuildTypes) {
    const IsolineCell saddle = unitCell(2, 0, 2, 0);
    const Events triangles = triangleEvents(saddle, 1);
    EXPECT_EQ(triangles.size(), 8u);
    EXPECT_EQ(quadEvents(saddle, 1), triangles);
}

TEST(DrawIsolines, ACornerAtTheLevelCountsForTheSideThatLeavesIt) {
    // c0 at the level, c1 below: c0->c1 is crossed at c0, c1->c2 halfway up.
    EXPECT_EQ(quadEvents(unitCell(1, 0, 2, 2), 1), (Events{moveEvent(0, 0), lineEvent(1, 0.5f)}));
    // c0 at the level between corners above it: one crossed side only, so nothing.
    EXPECT_TRUE(quadEvents(unitCell(1, 2, 2, 2), 1).empty());
    // The triangles see a vertex at the level as below it: point-sized pieces at c0
    // (left and bottom triangle).
    EXPECT_EQ(triangleEvents(unitCell(1, 2, 2, 2), 1),
              (Events{moveEvent(0, 0), lineEvent(0, 0), moveEvent(0, 0), lineEvent(0, 0)}));
}

TEST(DrawIsolines, ATriangleSideOnTheLevelIsDrawnWhole) {
    RecordingSink sink;
    drawTriangleIsoline({0, 0, 3}, {1, 0, 3}, {0, 1, 4}, 3, sink);
    EXPECT_EQ(sink.events,
              (Events{moveEvent(0, 0), lineEvent(1, 0), lineEvent(1, 0), lineEvent(0, 0)}));
}

TEST(DrawIsolines, CrossingPointsAreRoundedOnceToFloat) {
    // 1/3 of the way along the bottom side: t = 1/3 rounded to float, then x = t * 3.
    const Events quad = quadEvents(IsolineCell{0, 3, 0, 1, 0, 3, 3, 0}, 1);
    ASSERT_EQ(quad.size(), 2u);
    EXPECT_EQ(quad[0], moveEvent(static_cast<float>(3.0 * static_cast<float>(1.0 / 3)), 0));
    // In a triangle the point is xa + (L - za) * (xb - xa) / (zb - za) in double.
    RecordingSink sink;
    drawTriangleIsoline({0, 0, 0}, {0.1, 0, 3}, {0, 1, 3}, 1, sink);
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events[0], moveEvent(static_cast<float>(1 * 0.1 / 3), 0));
}

TEST(DrawIsolines, ACrossingAtAVertexIsTheVertexItself) {
    // (L - za) * (yb - ya) / (zb - za) with L = zb is not exactly yb - ya in floating point:
    // the point must not land past the vertex (here below y = 0, outside the window).
    const struct {
        float ya, za, level;
    } cases[] = {{0.7f, 100, 0.2f}, {0.9f, 100, 0.1f}, {0.1f, 7, 0.1f}};
    for (const auto& c : cases) {
        RecordingSink sink;
        drawTriangleIsoline({0, c.ya, c.za}, {0, 0, c.level}, {1, 0, c.za}, c.level, sink);
        EXPECT_EQ(sink.events, (Events{moveEvent(0, 0), lineEvent(0, 0)})) << c.ya;
    }
}

TEST(DrawIsolines, CellsGoFromTheBottomRowUpAndLeftToRight) {
    // Values |x - 1| on x 0, 1, 2 and y 0, 1, 2: the level 0.5 crosses every cell.
    const Mesh mesh({0, 1, 2}, {0, 1, 2}, {1, 0, 1, 1, 0, 1, 1, 0, 1});
    EXPECT_EQ(
        drawnEvents(mesh, {0.5f}, false, 0, BuildType::QuadsAndTriangles),
        (Events{moveEvent(0.5f, 0), lineEvent(0.5f, 1), moveEvent(1.5f, 0), lineEvent(1.5f, 1),
                moveEvent(0.5f, 1), lineEvent(0.5f, 2), moveEvent(1.5f, 1), lineEvent(1.5f, 2)}));
}

TEST(DrawIsolines, TheExtraLevelComesLastAfterBeginExtraLevel) {
    const Mesh mesh({0, 1}, {0, 1}, {0, 2, 0, 2});
    const Events plain = drawnEvents(mesh, {0.5f, 1.5f}, false, 0, BuildType::QuadsAndTriangles);
    EXPECT_EQ(plain, (Events{moveEvent(0.25f, 0), lineEvent(0.25f, 1), moveEvent(0.75f, 0),
                             lineEvent(0.75f, 1)}));
    Events withExtra = plain;
    withExtra.push_back({'E'});
    withExtra.push_back(moveEvent(0.5f, 0));
    withExtra.push_back(lineEvent(0.5f, 1));
    EXPECT_EQ(drawnEvents(mesh, {0.5f, 1.5f}, true, 1.0f, BuildType::QuadsAndTriangles), withExtra);
    // An extra level that crosses nothing still announces itself.
    EXPECT_EQ(drawnEvents(mesh, {}, true, 9.0f, BuildType::TrianglesOnly), (Events{{'E'}}));
}

TEST(DrawIsolines, PassingOverUncrossedCellsChangesNothing) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> size(2, 12);
    std::uniform_int_distribution<int> small(0, 4);
    std::uniform_real_distribution<float> real(-2.0f, 6.0f);
    std::uniform_int_distribution<int> coin(0, 9);
    std::size_t drawn = 0;
    for (int m = 0; m < 300; ++m) {
        // Some meshes are wider than the blocks that cells are marked in.
        const bool wide = m % 25 == 0 || m % 25 == 12;
        const int columns = wide ? 250 + 37 * (m / 25) : size(random);
        const int rows = size(random);
        std::vector<float> xs{0}, ys{0}, values;
        for (int k = 1; k < columns; ++k) xs.push_back(xs.back() + 0.5f + coin(random));
        for (int k = 1; k < rows; ++k) ys.push_back(ys.back() + 0.25f + coin(random));
        // Mostly small integers, so that corners and centres often sit exactly on a level.
        for (int n = 0; n < columns * rows; ++n) {
            values.push_back(coin(random) < 7 ? static_cast<float>(small(random)) : real(random));
        }
        if (m % 25 == 12) {
            // Smooth along the rows, so that whole blocks of cells lie between two levels.
            for (int n = 0; n < columns * rows; ++n) {
                values[static_cast<std::size_t>(n)] = 0.02f * (n % columns) + 0.5f * (n / columns);
            }
        }
        if (m % 10 == 0) values[static_cast<std::size_t>(m) % values.size()] = std::nanf("");
        const Mesh mesh(xs, ys, values);
        const std::vector<float> levels{-1, 0, 0.5f, 1, 1.5f, 2, 2.25f, 3, 4, 5};
        for (BuildType type : {BuildType::TrianglesOnly, BuildType::QuadsAndTriangles}) {
            const Events expected = everyCellEvents(mesh.window(), levels, type);
            ASSERT_EQ(drawnEvents(mesh, levels, false, 0, type), expected) << "mesh " << m;
            drawn += expected.size();
        }
    }
    EXPECT_GT(drawn, 10000u);
}

}  // namespace
}  // namespace isoline

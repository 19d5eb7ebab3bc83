/*
 * Checks cellValue, which interpolates at a point of a rectangular cell from the values at its
 * four corners, in three modes. The arguments after the point are left, right, bottom and top,
 * then the lower left, lower right, upper left and upper right values. The tests first pin down
 * points with known results, such as corners, centre and sides, then fields and a raised corner
 * that tell the modes apart or must not. A last test compares the two triangle modes on random
 * cells.
 */
#include "isoline/model/cell_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace isoline {
namespace {

constexpr InterpolationMode allModes[] = {InterpolationMode::TriangleBarycentric,
                                          InterpolationMode::QuadBilinear,
                                          InterpolationMode::TriangleBilinear};

// A cell with unlike corners: (1, 2)..(3, 5), zLL 1, zLR 2.5, zUL -3, zUR 7.
float onCell(InterpolationMode mode, float x, float y) {
    return cellValue(mode, x, y, 1.0f, 3.0f, 2.0f, 5.0f, 1.0f, 2.5f, -3.0f, 7.0f);
}

TEST(CellValue, EveryModeReturnsTheCornerValueAtEachCorner) {
    for (InterpolationMode mode : allModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The corners are compared exactly, so a mode may not lose even the last bit there.
        EXPECT_EQ(onCell(mode, 1.0f, 2.0f), 1.0f);
        EXPECT_EQ(onCell(mode, 3.0f, 2.0f), 2.5f);
        EXPECT_EQ(onCell(mode, 1.0f, 5.0f), -3.0f);
        EXPECT_EQ(onCell(mode, 3.0f, 5.0f), 7.0f);
    }
}

TEST(CellValue, TriangleModesReturnTheCentreValueAtTheCentre) {
    // The mean of the corners, 7.5 * 0.25 = 1.875, which a float holds exactly.
    const float c = static_cast<float>((-3.0 + 2.5 + 1.0 + 7.0) * 0.25);
    EXPECT_EQ(onCell(InterpolationMode::TriangleBarycentric, 2.0f, 3.5f), c);
    EXPECT_EQ(onCell(InterpolationMode::TriangleBilinear, 2.0f, 3.5f), c);
    // Bilinear over the whole cell gives the same here: the mean of the corners.
    EXPECT_EQ(onCell(InterpolationMode::QuadBilinear, 2.0f, 3.5f), c);
}

TEST(CellValue, TheFunctionXGivesAQuarterInEveryMode) {
    for (InterpolationMode mode : allModes) {
        // The corner values equal x (0 on the left, 1 on the right), so the result at x = 0.25
        // must be 0.25 whatever y is.
        EXPECT_EQ(cellValue(mode, 0.25f, 0.5f, 0, 1, 0, 1, 0, 1, 0, 1), 0.25f)
            << static_cast<int>(mode);
    }
}

TEST(CellValue, OneRaisedCornerOnTheDiagonalGoesWithTheRightTriangle) {
    // zUR = 4 only, at (0.75, 0.75): u = v = 1.5 lies on the diagonal v = u.
    const auto at = [](InterpolationMode mode) {
        return cellValue(mode, 0.75f, 0.75f, 0, 1, 0, 1, 0, 0, 0, 4);
    };
    // Bilinear weighs the raised corner by 0.75 * 0.75, giving 2.25. The triangle modes go through
    // the centre, whose value is the mean 1; the point is halfway from there to the corner's 4, so
    // 1 + 0.5 * 3 = 2.5.
    EXPECT_EQ(at(InterpolationMode::QuadBilinear), 2.25f);
    EXPECT_EQ(at(InterpolationMode::TriangleBarycentric), 2.5f);
    EXPECT_EQ(at(InterpolationMode::TriangleBilinear), 2.5f);
}

TEST(CellValue, ALinearFieldIsReproducedByEveryMode) {
    // z = 2x + 3y + 1 on (0, 0)..(2, 4). Exact apart from the rounding of the ray
    // parameters, which are not dyadic even at dyadic points.
    const auto z = [](double x, double y) { return static_cast<float>(2 * x + 3 * y + 1); };
    // Besides inner points, the list has the centre (1, 2) and points on the right, left and
    // bottom sides.
    const float points[][2] = {{0.5f, 0.25f}, {1.75f, 3.5f}, {1.0f, 2.0f}, {0.125f, 3.875f},
                               {2.0f, 1.0f},  {0.0f, 3.0f},  {1.5f, 0.0f}, {0.25f, 2.5f}};
    for (InterpolationMode mode : allModes) {
        for (const auto& p : points) {
            EXPECT_FLOAT_EQ(
                cellValue(mode, p[0], p[1], 0, 2, 0, 4, z(0, 0), z(2, 0), z(0, 4), z(2, 4)),
                z(p[0], p[1]))
                << static_cast<int>(mode) << " at " << p[0] << ", " << p[1];
        }
    }
}

// Values on a side depend only on its two end corners, so neighbouring cells that share the side
// meet without a jump.
TEST(CellValue, EveryModeIsLinearAlongTheCellSides) {
    // Points a quarter along each side of the unlike cell.
    for (InterpolationMode mode : allModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // A quarter of the way from 1 to 2.5: 1 + 0.25 * 1.5 = 1.375.
        EXPECT_FLOAT_EQ(onCell(mode, 1.5f, 2.0f), 1.375f);   // bottom: 1 .. 2.5
        EXPECT_FLOAT_EQ(onCell(mode, 1.5f, 5.0f), -0.5f);    // top: -3 .. 7
        EXPECT_FLOAT_EQ(onCell(mode, 1.0f, 2.75f), 0.0f);    // left: 1 .. -3
        EXPECT_FLOAT_EQ(onCell(mode, 3.0f, 2.75f), 3.625f);  // right: 2.5 .. 7
    }
}

TEST(CellValue, TheTwoTriangleModesAgreeApartFromRounding) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    for (int n = 0; n < 20000; ++n) {
        // Each side is at least 0.5 long, so no cell is degenerate and rounding is not magnified
        // by dividing by a tiny width.
        const float xl = value(random);
        const float xr = xl + 0.5f + 10 * unit(random);
        const float yb = value(random);
        const float yt = yb + 0.5f + 10 * unit(random);
        const float x = xl + (xr - xl) * unit(random);
        const float y = yb + (yt - yb) * unit(random);
        const float zs[4] = {value(random), value(random), value(random), value(random)};
        const float a = cellValue(InterpolationMode::TriangleBarycentric, x, y, xl, xr, yb, yt,
                                  zs[0], zs[1], zs[2], zs[3]);
        const float b = cellValue(InterpolationMode::TriangleBilinear, x, y, xl, xr, yb, yt, zs[0],
                                  zs[1], zs[2], zs[3]);
        // The tolerance is absolute and suits corner values up to 100 in size; a wider value range
        // would need a larger one.
        ASSERT_NEAR(a, b, 1e-3) << "at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace isoline

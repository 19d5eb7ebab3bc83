// Where the arrows go: the legend's share of the width, the grid steps in single
// precision, the one-step margins, and the pointer's place in the domain.

#include "quivera/view/layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "quivera/view/field_arrows.h"

namespace quivera::test {
namespace {

struct LayoutCase {
    const char* name;
    gdi::Size client;
    float legendFraction;
    int legendWidth, fieldRight;
    float stepX, stepY;
    int originX, originY;
};

TEST(PictureLayout, StepsAndMargins) {
    const LayoutCase cases[] = {
        // The worked example: 40 pixels of legend, a 23.75 x 27.27 cell.
        {"800 x 600", {800, 600}, 0.05f, 40, 760, 23.75f, 600.0f / 22.0f, 23, 27},
        {"no legend", {800, 600}, 0.0f, 0, 800, 25.0f, 600.0f / 22.0f, 25, 27},
        // 1000 x 0.7f is 699.99998 in double but 700 in single precision.
        {"single-precision legend", {1000, 600}, 0.7f, 700, 300, 9.375f, 600.0f / 22.0f, 9, 27},
        // Smaller than the grid: steps below a pixel, the grid at the very corner.
        {"smaller than the grid", {20, 10}, 0.05f, 1, 19, 19.0f / 32.0f, 10.0f / 22.0f, 0, 0},
        {"nothing", {0, 0}, 0.05f, 0, 0, 0.0f, 0.0f, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorField field;  // 30 x 20 intervals
        field.legendFraction = c.legendFraction;
        const PictureLayout layout = layoutOf(c.client, field);
        EXPECT_EQ(layout.legendWidth, c.legendWidth);
        EXPECT_EQ(layout.fieldRight, c.fieldRight);
        EXPECT_EQ(layout.fieldBottom, c.client.height);
        EXPECT_EQ(layout.stepX, c.stepX);
        EXPECT_EQ(layout.stepY, c.stepY);
        EXPECT_EQ(layout.cellDiagonal, std::sqrt(c.stepX * c.stepX + c.stepY * c.stepY));
        EXPECT_EQ(layout.originX, c.originX);
        EXPECT_EQ(layout.originY, c.originY);
    }
}

// In the worked example every colour-mode arrow is about 27.12 pixels long, with a head
// about 8.14 long and as wide.
TEST(PictureLayout, WorkedExampleArrowSize) {
    VectorField field;
    const PictureLayout layout = layoutOf({800, 600}, field);
    EXPECT_NEAR(layout.cellDiagonal, 36.164, 5e-4);
    const float length = arrowLength(field, layout, false, 0.3f);
    EXPECT_NEAR(length, 27.12, 5e-3);
    EXPECT_NEAR(field.arrowDx * length, 8.14, 5e-3);
    EXPECT_NEAR(2 * field.arrowDy * length, 8.14, 5e-3);
}

// The grid area starts at the origin and stops one step short of the arrow area's right
// and bottom edges.
TEST(PictureLayout, GridArea) {
    VectorField field;
    const PictureLayout layout = layoutOf({800, 600}, field);  // origin (23, 27)
    const struct {
        gdi::Point p;
        bool inside;
    } cases[] = {
        {{23, 27}, true},    {{22, 27}, false},   {{23, 26}, false},   {{736, 572}, true},
        {{737, 300}, false}, {{300, 573}, false}, {{780, 300}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.inGridArea(c.p), c.inside) << c.p.x << "," << c.p.y;
}

// Pointer pixels to domain points, single precision, y = yMax at the top.
TEST(PictureLayout, WatchDomainPoint) {
    VectorField field;
    field.xMin = -2.0f;
    field.xMax = 2.0f;
    field.yMin = 1.0f;
    field.yMax = 3.0f;
    const PictureLayout layout = layoutOf({800, 600}, field);  // grid area 714 x 546
    const struct {
        gdi::Point p;
        float x, y;
    } cases[] = {
        {{23, 27}, -2.0f, 3.0f},
        {{23 + 357, 27 + 273}, 0.0f, 2.0f},
        {{24, 28}, 4.0f * 1 / 714 + -2.0f, 3.0f - 2.0f * 1 / 546},
        {{736, 572}, 4.0f * 713 / 714 + -2.0f, 3.0f - 2.0f * 545 / 546},
    };
    for (const auto& c : cases) {
        const FormulaVariables point = watchDomainPoint(field, layout, c.p);
        EXPECT_EQ(point[0], c.x) << c.p.x;
        EXPECT_EQ(point[1], c.y) << c.p.y;
    }
}

// With the axes the arrow area gives up 20 columns on the left and 20 rows at the bottom;
// the grid, its margins, the grid area and the pointer's domain point follow.
TEST(PictureLayout, AxesRoom) {
    VectorField field;
    field.xMin = -2.0f;
    field.xMax = 2.0f;
    field.yMin = 1.0f;
    field.yMax = 3.0f;
    const PictureLayout plain = layoutOf({800, 600}, field);
    EXPECT_FALSE(plain.axes);
    EXPECT_EQ(plain.fieldLeft, 0);
    const PictureLayout layout = layoutOf({800, 600}, field, true);
    EXPECT_TRUE(layout.axes);
    EXPECT_EQ(layout.fieldLeft, 20);
    EXPECT_EQ(layout.fieldRight, 760);
    EXPECT_EQ(layout.fieldBottom, 580);
    EXPECT_EQ(layout.stepX, 740.0f / 32.0f);
    EXPECT_EQ(layout.stepY, 580.0f / 22.0f);
    EXPECT_EQ(layout.originX, 43);
    EXPECT_EQ(layout.originY, 26);
    EXPECT_EQ(layout.gridWidth(), 694);
    EXPECT_EQ(layout.gridHeight(), 528);
    const struct {
        gdi::Point p;
        bool inside;
    } area[] = {{{43, 26}, true},    {{42, 26}, false},   {{736, 553}, true},
                {{737, 300}, false}, {{300, 554}, false}, {{30, 300}, false}};
    for (const auto& c : area) EXPECT_EQ(layout.inGridArea(c.p), c.inside) << c.p.x << "," << c.p.y;
    const FormulaVariables corner = watchDomainPoint(field, layout, {43, 26});
    EXPECT_EQ(corner[0], -2.0f);
    EXPECT_EQ(corner[1], 3.0f);
    const FormulaVariables centre = watchDomainPoint(field, layout, {43 + 347, 26 + 264});
    EXPECT_EQ(centre[0], 0.0f);
    EXPECT_EQ(centre[1], 2.0f);
    // Too small to give the room: the layout stays as it is.
    EXPECT_FALSE(layoutOf({60, 40}, field, true).axes);
}

}  // namespace
}  // namespace quivera::test

#include "platform/axes/draw_axes.h"

#include <gtest/gtest.h>

#include "platform/gdi/surface.h"

namespace {

// The pixels of a surface in a rectangle that are not white.
int inkIn(const gdi::Surface& s, const gdi::Rect& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += s.pixel(x, y) != gdi::kWhite ? 1 : 0;
    return ink;
}

TEST(DrawAxes, TicksHangFromTheEdgesAndLabelsStayInTheirBoxes) {
    // A map over columns 30 .. 89 and rows 0 .. 49: x ticks from row 50, y ticks from
    // column 29.
    gdi::Surface surface(100, 80, gdi::kWhite);
    gdi::Painter painter(surface);
    const axes::AxisFrame frame{
        .xStart = 30, .xLength = 60, .xEdge = 50, .yStart = 49, .yLength = 49, .yEdge = 29};
    const axes::AxisTicks x{.step = 1, .ticks = {{0, 0, 0, 7, "0"}, {1, 60, 53, 60, "1"}}};
    const axes::AxisTicks y{.step = 5, .ticks = {{5, 10, 3, 17, "5"}}};
    const gdi::Pen pen{gdi::PenStyle::Dot, 1, gdi::rgb(1, 2, 3)};
    painter.selectPen(pen);
    axes::drawAxes(painter, frame, x, y);
    EXPECT_EQ(painter.selectPen(pen), pen);  // the caller's pen is back

    // The x ticks: rows 50 .. 53 at columns 30 and 90, nothing in row 54 or 55.
    for (int row = 50; row < 54; ++row) {
        EXPECT_EQ(surface.pixel(30, row), gdi::kBlack) << row;
        EXPECT_EQ(surface.pixel(90, row), gdi::kBlack) << row;
    }
    EXPECT_EQ(inkIn(surface, {29, 54, 92, 56}), 0);
    // The labels from row 56 within their boxes along the axis.
    EXPECT_GT(inkIn(surface, {30, 56, 37, 69}), 0);
    EXPECT_GT(inkIn(surface, {83, 56, 90, 69}), 0);
    EXPECT_EQ(inkIn(surface, {37, 54, 83, 80}), 0);
    // The y tick: columns 26 .. 29 at row 39; its rotated label ends at column 23 and
    // lies in rows 49 - 17 .. 49 - 3.
    for (int column = 26; column < 30; ++column) EXPECT_EQ(surface.pixel(column, 39), gdi::kBlack);
    EXPECT_EQ(surface.pixel(25, 39), gdi::kWhite);
    EXPECT_EQ(inkIn(surface, {24, 0, 26, 50}), 0);
    EXPECT_GT(inkIn(surface, {10, 32, 24, 47}), 0);
    EXPECT_EQ(inkIn(surface, {0, 0, 24, 32}) + inkIn(surface, {0, 47, 24, 50}), 0);
    // Nothing over the map.
    EXPECT_EQ(inkIn(surface, {30, 0, 100, 50}), 0);
    EXPECT_LE(axes::kAxisRoom, 30 - 10);
}

}  // namespace

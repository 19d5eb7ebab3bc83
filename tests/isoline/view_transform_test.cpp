#include "isoline/view/view_transform.h"

#include <gtest/gtest.h>

#include <limits>

#include "isoline/view/layout.h"

namespace isoline {
namespace {

TEST(ViewTransform, WorkedValuesOfAHundredByFiftyPanel) {
    ViewTransform t;
    t.init(nullptr, 7, 7, 107, 57, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(t.scaleX, 100.0f);
    EXPECT_EQ(t.scaleY, 50.0f);
    EXPECT_EQ(t.toPixel(0.0f, 0.0f), (gdi::Point{7, 57}));
    EXPECT_EQ(t.toPixel(1.0f, 1.0f), (gdi::Point{107, 7}));
    EXPECT_EQ(t.toWorldX(57), 0.5f);
    EXPECT_EQ(t.toWorldY(32), 0.5f);
}

TEST(ViewTransform, ScalesAreFloatsAndPixelsAreCutTowardZero) {
    ViewTransform t;
    t.init(nullptr, 0, 0, 10, 3, -1.0f, 2.0f, 2.0f, 2.7f);
    EXPECT_EQ(t.scaleX, 10.0f / 3.0f);
    EXPECT_EQ(t.scaleY, 3.0f / (2.7f - 2.0f));
    // (0.2 - -1) * 10/3 + 0.5 = 4.5 is cut to 4; y: 3 - T(0 + 0.5) = 3.
    EXPECT_EQ(t.toPixel(0.2f, 2.0f), (gdi::Point{4, 3}));
    // Left of the world rectangle: -0.25 * 10/3 + 0.5 = -0.33 is cut to 0, not -1.
    EXPECT_EQ(t.toPixel(-1.25f, 2.7f).x, 0);
    EXPECT_EQ(t.toWorldX(5), 5.0f / (10.0f / 3.0f) + -1.0f);
    EXPECT_EQ(t.toWorldY(0), 3.0f / t.scaleY + 2.0f);
}

// A window too narrow for a finite scale (1e-38 wide on 100 pixels): its left edge is the
// panel's left pixel, points right of it lie far off the panel, and none goes past int.
TEST(ViewTransform, AnInfiniteScaleKeepsEveryPixelAnInt) {
    ViewTransform t;
    t.init(nullptr, 7, 7, 107, 57, 0.0f, 0.0f, 1e-38f, 1.0f);
    EXPECT_EQ(t.scaleX, std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.toPixel(0.0f, 0.0f), (gdi::Point{7, 57}));
    const gdi::Point right = t.toPixel(1e-38f, 1.0f);
    EXPECT_GT(right.x, 1'000'000);
    EXPECT_EQ(right.y, 7);
    EXPECT_LT(t.toPixel(-1e-38f, 0.5f).x, -1'000'000);
}

TEST(ViewTransform, LineToAWorldPointAlsoSetsTheEndPixel) {
    gdi::Surface s(5, 3);
    gdi::Painter painter(s);
    ViewTransform t;
    t.init(&painter, 0, 0, 4, 2, 0.0f, 0.0f, 4.0f, 2.0f);
    t.moveTo(0.0f, 1.0f);
    t.lineTo(3.0f, 1.0f);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(s.pixel(x, 1), x <= 3 ? gdi::kBlack : gdi::kWhite) << x;
    }
    EXPECT_EQ(painter.currentPosition(), (gdi::Point{3, 1}));
}

struct LayoutCase {
    int width, height;
    gdi::Rect map, legend;
};

TEST(PictureLayout, PanelsSideBySideWithSevenPixelMargins) {
    const LayoutCase cases[] = {
        {721, 414, {7, 7, 606, 407}, {613, 7, 712, 407}},
        // W = 7: one less than 6W/7 and W/7.
        {28, 20, {7, 7, 12, 13}, {19, 7, 19, 13}},
        {800, 600, {7, 7, 674, 593}, {681, 7, 792, 593}},
        // Too low: both panels collapse to nothing at the corner.
        {500, 14, {7, 7, 7, 7}, {14, 7, 14, 7}},
        {21, 100, {7, 7, 7, 93}, {14, 7, 14, 93}},
        // Too narrow: inverted rectangles.
        {10, 100, {7, 7, -2, 93}, {5, 7, 4, 93}},
    };
    for (const LayoutCase& c : cases) {
        const PictureLayout layout = layoutOf(c.width, c.height);
        EXPECT_EQ(layout.mapRect, c.map) << c.width << " x " << c.height;
        EXPECT_EQ(layout.legendRect, c.legend) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace isoline

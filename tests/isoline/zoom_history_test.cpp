// The zoom arithmetic on world rectangles alone, and the history's steps.
#include "isoline/view/zoom_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace isoline {
namespace {

TEST(ZoomHistory, ZoomPlusAndMinusMoveEverySideBySingleFactors) {
    const WorldRect whole{0, 0, 100, 40};
    // Each side inwards by 15 % of the size (0.15 as a float), leaving 70 %.
    const float dx = 100 * 0.15f;
    const float dy = 40 * 0.15f;
    EXPECT_EQ(zoomedWindow(whole, +1), (WorldRect{dx, dy, 100 - dx, 40 - dy}));
    // Outwards by five sixths (0.8333333 as a float).
    const WorldRect in{10, 10, 70, 40};
    const float ox = 60 * 0.8333333f;
    const float oy = 30 * 0.8333333f;
    EXPECT_EQ(zoomedWindow(in, -1), (WorldRect{10 - ox, 10 - oy, 70 + ox, 40 + oy}));
}

TEST(ZoomHistory, AZoomAboutAPointKeepsItsShareOfTheWayAcross) {
    const WorldRect whole{0, 0, 100, 40};
    const WorldRect in = zoomedAbout(whole, 25, 30, +1);
    EXPECT_FLOAT_EQ(in.x1 - in.x0, 70);
    EXPECT_FLOAT_EQ(in.y1 - in.y0, 28);
    EXPECT_FLOAT_EQ((25 - in.x0) / (in.x1 - in.x0), 0.25f);
    EXPECT_FLOAT_EQ((30 - in.y0) / (in.y1 - in.y0), 0.75f);
    // A window of no width keeps the point in the middle across.
    const WorldRect flat = zoomedAbout({5, 0, 5, 40}, 5, 20, -1);
    EXPECT_EQ(flat.x0, 5);
    EXPECT_EQ(flat.x1, 5);
    EXPECT_FLOAT_EQ(flat.y1 - flat.y0, 40 + 2 * (40 * 0.8333333f));
}

TEST(ZoomHistory, ANewWindowDropsTheUndoneOnes) {
    std::vector<WorldRect> history{{0, 0, 1, 1}};
    int position = 0;
    pushZoomWindow(history, position, {0, 0, 0.5f, 0.5f});
    pushZoomWindow(history, position, {0, 0, 0.25f, 0.25f});
    ASSERT_NE(stepZoom(history, position, -1), nullptr);
    EXPECT_TRUE(canStepZoom(history, position, +1));
    pushZoomWindow(history, position, {0.5f, 0.5f, 1, 1});
    EXPECT_EQ(history.size(), 3u);
    EXPECT_FALSE(canStepZoom(history, position, +1));
    EXPECT_EQ(*stepZoom(history, position, -1), (WorldRect{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(stepZoom(history, position, -1), &history[0]);
    EXPECT_EQ(stepZoom(history, position, -1), nullptr);
}

}  // namespace
}  // namespace isoline

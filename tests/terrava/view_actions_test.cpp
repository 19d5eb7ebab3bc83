#include "terrava/view/view_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/readable_number.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/view/picture.h"

namespace terrava {
namespace {

TEST(ViewActionsTest, EachSwitchCommandInvertsItsOwnSwitchOnly) {
    using S = TerravaViewState;
    const struct {
        int command;
        bool S::*flag;
        bool initially;
    } expected[] = {
        {32771, &S::showValue, false},         {32772, &S::interpolationOff, true},
        {32773, &S::showGrid, true},           {32776, &S::showMap, true},
        {32778, &S::showIsolines, true},       {32779, &S::showHachures, false},
        {32780, &S::showControlPoints, false}, {32781, &S::useParabolic, true},
        {32801, &S::showLabels, false},        {32870, &S::showRelief, false},
    };
    ASSERT_EQ(viewSwitches().size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const ViewSwitch& s = viewSwitches()[k];
        EXPECT_EQ(s.command, expected[k].command);
        EXPECT_TRUE(s.flag == expected[k].flag) << s.command;
        S view;
        EXPECT_EQ(view.*s.flag, expected[k].initially) << s.command;
        EXPECT_TRUE(OnToggle(view, s.flag).repaint);
        EXPECT_EQ(view.*s.flag, !expected[k].initially) << s.command;
        for (const auto& other : expected) {
            if (other.flag != s.flag) {
                EXPECT_EQ(view.*other.flag, other.initially) << s.command;
            }
        }
        OnToggle(view, s.flag);
        EXPECT_EQ(view.*s.flag, expected[k].initially) << s.command;
    }
}

TEST(ViewActionsTest, ThePointerRepaintsOnlyWhileTheReadoutIsShown) {
    TerravaViewState view;
    ActionResult r = OnMouseMove(view, {300, 200});
    EXPECT_FALSE(r.repaint);
    EXPECT_EQ(view.mouseX, 300);
    EXPECT_EQ(view.mouseY, 200);
    OnToggle(view, &TerravaViewState::showValue);
    r = OnMouseMove(view, {-4, 7});
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(view.mouseX, -4);
    EXPECT_EQ(view.mouseY, 7);
    EXPECT_TRUE(r.status.empty());
}

struct ClickTest : ::testing::Test {
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    void SetUp() override { ASSERT_TRUE(initialUpdate(grid, view)); }
};

TEST_F(ClickTest, LeftClicksAddTheValueUnderThePointerRightClicksTakeTheLastAway) {
    // Drawing point (x, y) is map pixel (x - 30, y - 30); off the map the value is 0.
    EXPECT_TRUE(OnLButtonDown(view, grid, {140, 96}).repaint);
    OnLButtonDown(view, grid, {30, 30});
    OnLButtonDown(view, grid, {10, 600});
    EXPECT_EQ(view.userLevels, (std::vector<double>{grid.valueAtPixel(110, 66), 10.0, 0.0}));
    EXPECT_EQ(grid.valueAtPixel(0, 0), 10.0);  // node (0, 4), the map's top-left corner
    EXPECT_TRUE(OnRButtonDown(view).repaint);
    OnRButtonDown(view);
    EXPECT_EQ(view.userLevels, std::vector<double>{grid.valueAtPixel(110, 66)});
    EXPECT_TRUE(OnEraseUserIsolines(view).repaint);
    EXPECT_TRUE(view.userLevels.empty());
    EXPECT_TRUE(OnRButtonDown(view).repaint);  // nothing to take away: only a repaint
    EXPECT_TRUE(view.userLevels.empty());
    addUserLevel(view, 6);
    addUserLevel(view, 6);
    EXPECT_EQ(view.userLevels, (std::vector<double>{6, 6}));
}

// Any drawing point is a point: the extremes of int are off the map and add 0.
TEST_F(ClickTest, AClickAtTheExtremesOfIntAddsZero) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const gdi::Point p : {gdi::Point{kMin, 60}, gdi::Point{60, kMin + 29},
                               gdi::Point{kMax, kMax}, gdi::Point{kMin, kMin}}) {
        OnLButtonDown(view, grid, p);
        EXPECT_EQ(view.userLevels.back(), 0.0) << p.x << ", " << p.y;
    }
}

// The bilinear formula's weights need not add up exactly: map pixel (305, 261) reads one
// unit in the last place above the largest node, 10, and a click there adds that value as the
// readout shows it (its isoline is the largest node's, within the node tolerance).
TEST_F(ClickTest, AClickAddsTheFormulasValueEvenJustPastTheNodesRange) {
    OnLButtonDown(view, grid, {335, 291});
    const double v = view.userLevels.back();
    EXPECT_EQ(v, grid.valueAtPixel(305, 261));
    EXPECT_GT(v, grid.maxValue);
    EXPECT_EQ(v, std::nextafter(grid.maxValue, 11.0));
}

TEST_F(ClickTest, AfterScrollingAClickAddsTheValueTheReadoutShows) {
    // The window point (40, 25) scrolled by (150, 100), as the canvas maps it (its toDrawing,
    // proven in tests/app).
    const gdi::Point scroll{150, 100};
    const gdi::Point drawing{40 + scroll.x, 25 + scroll.y};
    EXPECT_EQ(drawing, (gdi::Point{190, 125}));
    OnMouseMove(view, drawing);
    OnLButtonDown(view, grid, drawing);
    EXPECT_EQ(view.userLevels.back(), grid.valueAtPixel(view.mouseX - 30, view.mouseY - 30));
}

// Over a window of 0.0006 units, 1000 units from the origin, positions keep the digits
// that tell neighbouring pixels apart; a tiny value keeps three significant digits and a
// huge one its short form.
TEST(ViewActionsTest, StatusTextKeepsTheDigitsOfPositionsAndValues) {
    GridFunction grid = makeBuiltinSample();
    grid.xMin = 1000;
    grid.xMax = 1000.0006;  // 1e-6 a pixel over 600 pixels
    grid.yMin = 0;
    grid.yMax = 440;  // 1 a pixel: "%.4f" stays
    for (int ix = 0; ix < 5; ++ix)
        for (int iy = 0; iy < 5; ++iy) grid.values[ix][iy] *= 1e-7;
    grid.computeLevels();
    TerravaViewState view;
    ASSERT_TRUE(initialUpdate(grid, view));
    EXPECT_EQ(pointerStatusText(grid, view, {30, 30}),
              "Position: (1000.0000000, 440.0000)  Value: " +
                  base::statusValueLabel(grid.values[0][4], 4));
    EXPECT_EQ(pointerStatusText(grid, view, {31, 30}).substr(0, 23), "Position: (1000.0000010");
    for (int x = 31; x <= 630; ++x) {
        EXPECT_NE(pointerStatusText(grid, view, {x - 1, 200}),
                  pointerStatusText(grid, view, {x, 200}))
            << x;
    }
    grid.values[0][4] = 3e38;
    EXPECT_EQ(pointerStatusText(grid, view, {30, 30}),
              "Position: (1000.0000000, 440.0000)  Value: 3e+38");
}

}  // namespace
}  // namespace terrava

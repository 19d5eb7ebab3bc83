#include "terrava/view/picture.h"

#include <gtest/gtest.h>

#include "platform/gdi/painter.h"
#include "terrava/model/builtin_sample.h"
#include "terrava/view/view_drawing.h"

namespace terrava {
namespace {

constexpr gdi::ColorWord kBlack = gdi::kBlack;
constexpr gdi::ColorWord kWhite = gdi::kWhite;

struct SamplePicture : ::testing::Test {
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    void SetUp() override { ASSERT_TRUE(initialUpdate(grid, view)); }
    gdi::Surface render() { return renderPicture(grid, view); }
};

bool anyPixel(const gdi::Surface& s, gdi::Rect r, gdi::ColorWord c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.pixel(x, y) == c) return true;
    return false;
}

::testing::AssertionResult allPixels(const gdi::Surface& s, gdi::Rect r, gdi::ColorWord c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.pixel(x, y) != c) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << s.pixel(x, y);
            }
    return ::testing::AssertionSuccess();
}

// Text is drawn with smoothed edges: look for any pixel that is not white.
bool anyInk(const gdi::Surface& s, gdi::Rect r) {
    return !allPixels(s, r, gdi::kWhite);
}

TEST_F(SamplePicture, InitialUpdateSetsTheMapSizeAndClearsUserLevels) {
    view.userLevels = {1, 2};
    ASSERT_TRUE(initialUpdate(grid, view));
    EXPECT_TRUE(view.userLevels.empty());
    EXPECT_EQ(view.mapWidth, 600);
    EXPECT_EQ(view.mapHeight, 440);
    EXPECT_EQ(grid.mapWidth, 600);
    EXPECT_EQ(grid.steppedBitmap.width(), 600);
    EXPECT_EQ(grid.blendedBitmap.height(), 440);
}

TEST_F(SamplePicture, FrameLegendBoxStripAndLevelTicks) {
    const gdi::Surface s = render();
    ASSERT_EQ(s.width(), 801);
    ASSERT_EQ(s.height(), 501);
    // Outer frame (0, 0) to (800, 500): its right and bottom edges lie on
    // the surface's last column and row.
    EXPECT_TRUE(allPixels(s, {0, 0, 1, 501}, kBlack));
    EXPECT_TRUE(allPixels(s, {0, 0, 801, 1}, kBlack));
    EXPECT_TRUE(allPixels(s, {800, 0, 801, 501}, kBlack));
    EXPECT_TRUE(allPixels(s, {0, 500, 801, 501}, kBlack));
    EXPECT_TRUE(allPixels(s, {771, 1, 800, 30}, kWhite));
    // Legend box (660, 30) to (770, 470), corners included.
    EXPECT_TRUE(allPixels(s, {660, 30, 661, 471}, kBlack));
    EXPECT_TRUE(allPixels(s, {770, 30, 771, 471}, kBlack));
    EXPECT_TRUE(allPixels(s, {660, 30, 771, 31}, kBlack));
    EXPECT_TRUE(allPixels(s, {660, 470, 771, 471}, kBlack));
    EXPECT_EQ(s.pixel(771, 470), kWhite);
    // Colour-strip box (669, 39) to (700, 460).
    EXPECT_TRUE(allPixels(s, {669, 39, 670, 461}, kBlack));
    EXPECT_TRUE(allPixels(s, {700, 39, 701, 461}, kBlack));
    EXPECT_TRUE(allPixels(s, {669, 39, 701, 40}, kBlack));
    EXPECT_TRUE(allPixels(s, {669, 460, 701, 461}, kBlack));
    // Strip: minValue (red band) on top, maxValue (yellow band) at the bottom, 30 pixels wide.
    EXPECT_TRUE(allPixels(s, {670, 40, 700, 41}, grid.colors[0]));
    EXPECT_TRUE(allPixels(s, {670, 459, 700, 460}, grid.colors[3]));
    // Row r shows minValue + r * 10 / 419; level 2.5 is reached at row 104.75, so row 105 is green.
    EXPECT_TRUE(allPixels(s, {670, 144, 700, 145}, grid.colors[0]));
    EXPECT_TRUE(allPixels(s, {670, 145, 700, 146}, grid.colors[1]));
    // Level ticks at 145, 250 and 355, x 700 .. 708, with the labels from x = 710.
    for (int t : {145, 250, 355}) {
        EXPECT_TRUE(allPixels(s, {700, t, 709, t + 1}, kBlack)) << t;
        EXPECT_EQ(s.pixel(709, t), kWhite) << t;
        EXPECT_TRUE(anyInk(s, {710, t - 8, 770, t + 8})) << t;
    }
    EXPECT_TRUE(allPixels(s, {701, 146, 709, 250}, kWhite));
}

TEST_F(SamplePicture, GridLinesAreDashedGreyOnInnerNodeLinesOnly) {
    view.showIsolines = false;
    const gdi::Surface s = render();
    const gdi::ColorWord grey = kGridLineColor;
    // x = trunc(600 k / 4 + 0.5 + 30) = 180, 330, 480; y = trunc(440 k / 4 + 0.5 + 30) = 140, 250,
    // 360.
    for (int x : {180, 330, 480}) {
        int dashes = 0;
        for (int y = 30; y < 470; ++y) {
            const gdi::ColorWord c = s.pixel(x, y);
            ASSERT_TRUE(c == grey || c == kWhite)
                << x << "," << y;  // gaps show the white background
            dashes += c == grey;
        }
        EXPECT_GT(dashes, 150) << x;
        EXPECT_NE(s.pixel(x, 470), grey);
        EXPECT_NE(s.pixel(x + 1, 100), grey);
    }
    for (int y : {140, 250, 360}) {
        for (int x = 30; x < 630; ++x) {
            const gdi::ColorWord c = s.pixel(x, y);
            ASSERT_TRUE(c == grey || c == kWhite) << x << "," << y;
        }
    }
    EXPECT_NE(s.pixel(30, 100), grey);  // the map's own edges are not grid lines
}

TEST_F(SamplePicture, MapImagesAndSwitches) {
    view.showGrid = view.showIsolines = false;
    gdi::Surface s = render();
    for (int py : {0, 100, 439}) {
        for (int px : {0, 250, 599})
            EXPECT_EQ(s.pixel(px + 30, py + 30), grid.steppedBitmap.pixel(px, py));
    }
    view.interpolationOff = false;
    s = render();
    EXPECT_EQ(s.pixel(300, 300), grid.blendedBitmap.pixel(270, 270));
    EXPECT_EQ(s.pixel(685, 250), grid.blendedColor(210 * 10.0 / 419));  // the strip follows
    view.showMap = false;
    s = render();
    EXPECT_TRUE(allPixels(s, {1, 1, 660, 500}, kWhite));
}

TEST_F(SamplePicture, ReadoutWithThePointerOnTheMapCorner) {
    view.showValue = true;
    view.showGrid = false;  // grid lines would be drawn over the map border
    view.mouseX = 30;
    view.mouseY = 30;
    const gdi::Surface s = render();
    gdi::Surface scratch(10, 10);
    gdi::Painter measure(scratch);
    // Map border (30, 30) to (630, 470).
    EXPECT_TRUE(allPixels(s, {30, 30, 631, 31}, kBlack));
    EXPECT_TRUE(allPixels(s, {630, 30, 631, 471}, kBlack));
    // No level labels now: only min (tick at 40), max (460) and the pointer's value,
    // node (0, 4) = 10, whose tick lands at trunc(10 / 10 * 420 + 0.5) + 40 = 460.
    EXPECT_TRUE(allPixels(s, {700, 40, 709, 41}, kBlack));
    EXPECT_TRUE(allPixels(s, {700, 460, 709, 461}, kBlack));
    EXPECT_TRUE(allPixels(s, {701, 145, 709, 146}, kWhite));
    EXPECT_TRUE(allPixels(s, {701, 250, 709, 251}, kWhite));
    // x labels: "0.3000" centred under the left edge, "2.0000" under the right edge, top at 476.
    const gdi::Size xMin = measure.textExtent("0.3000");
    EXPECT_TRUE(
        anyInk(s, {30 - xMin.width / 2, 476, 30 - xMin.width / 2 + xMin.width, 476 + xMin.height}));
    EXPECT_TRUE(allPixels(s, {0 + 1, 471, 800, 476}, kWhite));
    const gdi::Size xMax = measure.textExtent("2.0000");
    EXPECT_TRUE(anyInk(s, {630 - xMax.width / 2, 476, 630 + xMax.width / 2, 476 + xMax.height}));
    // y labels run upwards with their right edge at x = 24: "1.0000" centred on the top edge.
    const gdi::Size yMax = measure.textExtent("1.0000");
    EXPECT_TRUE(
        anyInk(s, {24 - yMax.height, 30 + yMax.width / 2 - yMax.width, 24, 30 + yMax.width / 2}));
    EXPECT_TRUE(allPixels(s, {25, 1, 30, 471}, kWhite));
    const gdi::Size yMin = measure.textExtent("-0.5000");
    EXPECT_TRUE(anyInk(s, {24 - yMin.height, 470 - yMin.width, 24, 470}));
}

TEST_F(SamplePicture, ReadoutCrossHairFollowsThePointer) {
    view.showValue = true;
    view.showGrid = view.showIsolines = view.showMap = false;
    view.mouseX = 300;
    view.mouseY = 200;
    const gdi::Surface s = render();
    EXPECT_EQ(s.pixel(300, 200), kBlack);  // both dash-dot lines start here
    EXPECT_TRUE(anyPixel(s, {300, 201, 301, 470}, kBlack));
    EXPECT_TRUE(anyPixel(s, {31, 200, 300, 201}, kBlack));
    EXPECT_TRUE(allPixels(s, {301, 201, 629, 469}, kWhite));
    const double v = grid.valueAtPixel(270, 170);
    const int t = static_cast<int>((v - 0) / 10 * 420 + 0.5) + 40;
    EXPECT_TRUE(allPixels(s, {700, t, 709, t + 1}, kBlack)) << t;
    // Outside the map (one pixel beyond its right edge) there is no value tick and no cross-hair.
    view.mouseX = 631;
    const gdi::Surface outside = render();
    EXPECT_TRUE(allPixels(outside, {701, 41, 709, 460}, kWhite));
}

TEST(PictureTest, ConstantFunctionReadoutTickAtTheTopOfTheStrip) {
    GridFunction g = makeBuiltinSample();
    for (int ix = 0; ix < 5; ++ix)
        for (int iy = 0; iy < 5; ++iy) g.values[ix][iy] = 3;
    g.computeLevels();
    TerravaViewState view;
    ASSERT_TRUE(initialUpdate(g, view));
    view.showValue = true;
    view.showIsolines = view.showGrid =
        false;  // every cell of a constant function lies on the levels
    view.mouseX = view.mouseY = 200;
    const gdi::Surface s = renderPicture(g, view);
    EXPECT_TRUE(allPixels(s, {670, 40, 700, 460}, g.colors[3]));
    EXPECT_TRUE(allPixels(s, {700, 40, 709, 41}, kBlack));
    EXPECT_TRUE(allPixels(s, {701, 41, 709, 460}, kWhite));
    EXPECT_TRUE(allPixels(s, {31, 31, 180, 140}, g.colors[3]));
}

// The sample drawn at another size, after its initial update.
struct Resized {
    GridFunction grid = makeBuiltinSample();
    TerravaViewState view;
    Resized(int width, int height, bool readout) {
        grid.windowWidth = width;
        grid.windowHeight = height;
        EXPECT_TRUE(initialUpdate(grid, view));
        view.showValue = readout;
        view.mouseX = view.mouseY = 30;
        view.userLevels = {4.0};
    }
    gdi::Surface render() const { return renderPicture(grid, view); }
};

::testing::AssertionResult frameOnly(const gdi::Surface& s) {
    const int w = s.width() - 1;
    const int h = s.height() - 1;
    for (const gdi::Rect edge : {gdi::Rect{0, 0, 1, h + 1},
                                 {0, 0, w + 1, 1},
                                 {w, 0, w + 1, h + 1},
                                 {0, h, w + 1, h + 1}}) {
        if (auto r = allPixels(s, edge, kBlack); !r) return r;
    }
    return w > 1 && h > 1 ? allPixels(s, {1, 1, w, h}, kWhite) : ::testing::AssertionSuccess();
}

TEST(PictureTest, DrawingsTooShortForALegendShowTheFrameOnly) {
    // Width 200 or less, or height 60 or less, leaves no map; below a height
    // of 61 the legend box would be turned inside out, so it is left out too.
    for (auto [w, h] : {std::pair{200, 60}, {150, 40}, {400, 50}, {800, 1}, {1, 1}}) {
        for (bool readout : {false, true}) {
            const gdi::Surface s = Resized(w, h, readout).render();
            ASSERT_EQ(s.width(), w + 1);
            ASSERT_EQ(s.height(), h + 1);
            EXPECT_TRUE(frameOnly(s)) << w << "x" << h << (readout ? " with readout" : "");
        }
    }
}

TEST(PictureTest, ANarrowDrawingShowsItsLegendWithoutAMap) {
    // 150 x 400: W = -50, H = 340. Legend box (10, 30) to (120, 370), strip
    // columns 20 .. 49 and rows 40 .. 359, ticks at 320 k / 4 + 40.
    const Resized r(150, 400, false);
    const gdi::Surface s = r.render();
    EXPECT_TRUE(allPixels(s, {10, 30, 121, 31}, kBlack));
    EXPECT_TRUE(allPixels(s, {120, 30, 121, 371}, kBlack));
    EXPECT_TRUE(allPixels(s, {20, 40, 50, 41}, r.grid.colors[0]));
    EXPECT_TRUE(allPixels(s, {20, 359, 50, 360}, r.grid.colors[3]));
    for (int t : {120, 200, 280}) {
        EXPECT_TRUE(allPixels(s, {50, t, 59, t + 1}, kBlack)) << t;
        EXPECT_TRUE(anyInk(s, {60, t - 8, 120, t + 8})) << t;
    }
    EXPECT_TRUE(allPixels(s, {121, 1, 150, 400}, kWhite));  // no map, no isolines, no grid
}

TEST(PictureTest, AShortLegendWithoutAMapDropsLabelsThatWouldOverlap) {
    gdi::Surface scratch(10, 10);
    ASSERT_LE(gdi::Painter(scratch).textExtent("0").height, 20);
    // 150 x 100: W = -50, H = 40. Strip rows 40 .. 59; the level ticks would
    // fall on rows 45, 50 and 55, closer than a line of text.
    const gdi::Surface s = Resized(150, 100, false).render();
    EXPECT_TRUE(allPixels(s, {20, 40, 50, 41}, makeBuiltinSample().colors[0]));
    EXPECT_TRUE(allPixels(s, {50, 39, 51, 61}, kBlack));  // the strip's box
    EXPECT_TRUE(allPixels(s, {51, 31, 120, 70}, kWhite));
    // The readout's two labels, at rows 40 and 60, stay apart: they are drawn.
    const gdi::Surface readout = Resized(150, 100, true).render();
    EXPECT_TRUE(allPixels(readout, {50, 40, 59, 41}, kBlack));
    EXPECT_TRUE(allPixels(readout, {50, 60, 59, 61}, kBlack));
    EXPECT_TRUE(anyInk(readout, {60, 31, 120, 50}));
    EXPECT_TRUE(allPixels(readout, {51, 41, 59, 60}, kWhite));
}

TEST(PictureTest, SmallDrawingsWithAMapKeepTheLayout) {
    for (auto [w, h] : {std::pair{260, 81}, {230, 75}, {201, 61}}) {
        for (bool readout : {false, true}) {
            const gdi::Surface s = Resized(w, h, readout).render();
            EXPECT_EQ(s.pixel(0, 0), kBlack) << w << "x" << h;
            EXPECT_EQ(s.pixel(w, h), kBlack) << w << "x" << h;
            EXPECT_EQ(s.pixel(w - 200 + 60, 30), kBlack) << w << "x" << h;  // legend box corner
        }
    }
}

// The sample's values scaled and shifted, and the labels the legend and the readout
// give them: "%.4f" where it tells the levels apart and fits in the drawing, the fewest
// significant digits that do otherwise.
TEST(PictureTest, LegendAndReadoutLabelsOfSmallHugeAndMixedRanges) {
    const struct {
        const char* name;
        double scale;
        double offset;
        std::vector<std::string> levels;
        std::vector<std::string> range;
    } cases[] = {
        {"the sample", 1, 0, {"2.5000", "5.0000", "7.5000"}, {"0.0000", "10.0000"}},
        {"around 1e-5", 1e-5, 0, {"3e-05", "5e-05", "8e-05"}, {"0.0000", "0.0001"}},
        {"around 1e7 (the maximum too wide)",
         1e7,
         0,
         {"25000000.0000", "50000000.0000", "75000000.0000"},
         {"0", "1e+08"}},
        {"up to 3e38", 3e37, 0, {"7.5e+37", "1.5e+38", "2.3e+38"}, {"0", "3e+38"}},
        {"a small range far from zero",
         1e-3,
         1e6,
         {"1000000.0025", "1000000.0050", "1000000.0075"},
         {"1000000.0000", "1000000.0100"}},
        {"a tiny range far from zero",
         1e-7,
         1e3,
         {"1000.0000002", "1000.0000005", "1000.0000008"},
         {"1000", "1000.000001"}},
    };
    for (const auto& c : cases) {
        GridFunction g = makeBuiltinSample();
        for (int ix = 0; ix < 5; ++ix)
            for (int iy = 0; iy < 5; ++iy) g.values[ix][iy] = g.values[ix][iy] * c.scale + c.offset;
        g.computeLevels();
        TerravaViewState view;
        ASSERT_TRUE(initialUpdate(g, view));
        gdi::Surface s(1, 1);
        gdi::Painter painter(s);
        const PictureLayout L = layoutOf(view);
        const std::vector<std::string> levels = levelLabelTexts(painter, g, L, g.levelCount);
        const std::vector<std::string> range = valueRangeTexts(painter, g, L);
        EXPECT_EQ(levels, c.levels) << c.name;
        EXPECT_EQ(range, c.range) << c.name;
        for (const std::vector<std::string>* texts : {&levels, &range}) {
            for (const std::string& text : *texts) {
                EXPECT_LE(L.labelLeft() + painter.textExtent(text).width, L.drawingRight())
                    << c.name << ": " << text;
            }
        }
    }
}

}  // namespace
}  // namespace terrava

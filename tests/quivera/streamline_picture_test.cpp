// The streamlines in the picture: one polyline a line, arrow heads along it pointing
// downstream (hollow and solid), the band colours, the arrows left out, and the lines the
// view keeps until the field, the size or the separation changes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "quivera/field/levels.h"
#include "quivera/view/field_streamlines.h"
#include "quivera/view/picture.h"
#include "tests/gdi/pixel_picture.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/view_test_support.h"

namespace quivera::test {
namespace {

using gdi::testing::Picture;

// A 40 x 16 surface; the grid's column 0 at x = 2, its top row (16 rows of 1 pixel below
// it) at y = 0, so plane point (x, y) is pixel (2 + x, 16 - y).
PictureLayout tinyLayout() {
    PictureLayout layout;
    layout.fieldRight = 40;
    layout.fieldBottom = 16;
    layout.stepX = 1.0f;
    layout.stepY = 1.0f;
    layout.originX = 2;
    layout.originY = 0;
    return layout;
}

Picture drawn(const std::vector<PlanePoint>& points, bool solid) {
    TestField t;
    t.field.ySteps = 16;
    gdi::Surface surface(56, 16, gdi::kWhite);
    gdi::Painter painter(surface);
    Streamline line;
    line.points = points;
    const Streamline lines[] = {line};
    // Separation 8: heads 4 pixels long, 0.4 x 4 = 1.6 pixels to either side, one every
    // 32 pixels of arc: on a line 32 long, one head in its middle.
    drawFieldStreamlines(painter, t.field, tinyLayout(), lines,
                         {.gray = true, .solidHead = solid, .arrows = true}, 16.0);
    return gdi::testing::picture(surface);
}

// A line along +x from plane (0, 8) to (32, 8): pixels (2, 8) to (34, 8), the end pixel
// not set; its head's tail at arc 14 (pixel 16), its tip at arc 18 (pixel 20), corners
// at (16, 8 +- 1.6), rounded to rows 6 and 10... (y grows downwards).
// A line along +x from plane (0, 8) to (48, 8): pixels (2, 8) to (49, 8), the end pixel not
// set. Separation 16: one head in the middle of its 48 pixels of arc, 8 pixels long and
// 2 x 0.4 x 8 wide, its tip at arc 28 (pixel 30), its corners at arc 20 (pixel 22) and
// 3.2 pixels to either side.
TEST(StreamlinePicture, HeadsPointDownstream) {
    // clang-format off
    EXPECT_EQ(drawn({{0.0, 8.0}, {24.0, 8.0}, {48.0, 8.0}}, false), (Picture{
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        ".......................#................................",
        "........................##..............................",
        "..........................###...........................",
        "..################################################......",
        "..........................###...........................",
        "........................##..............................",
        ".......................#................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................"}));
    // The same line the other way: the head turns round, its tip at pixel 22.
    EXPECT_EQ(drawn({{48.0, 8.0}, {0.0, 8.0}}, false), (Picture{
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        ".............................#..........................",
        "...........................##...........................",
        "........................###.............................",
        "...################################################.....",
        "........................###.............................",
        "...........................##...........................",
        ".............................#..........................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................"}));
    // Solid heads are filled triangles.
    EXPECT_EQ(drawn({{0.0, 8.0}, {24.0, 8.0}, {48.0, 8.0}}, true), (Picture{
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "......................##................................",
        "......................#####.............................",
        "......................#######...........................",
        "..################################################......",
        "......................#######...........................",
        "......................####..............................",
        "......................##................................",
        "........................................................",
        "........................................................",
        "........................................................",
        "........................................................"}));
    // A line rising to the right (up in the picture): the head points along it.
    EXPECT_EQ(drawn({{0.0, 2.0}, {44.0, 14.0}}, false), (Picture{
        "........................................................",
        "........................................................",
        ".............................................#..........",
        ".........................................####...........",
        ".....................................####...............",
        "..................................###...................",
        "....................####......####......................",
        "........................######..........................",
        ".......................#####............................",
        "...................####..#..............................",
        "...............####.....#...............................",
        "............###.......##................................",
        "........####............................................",
        "....####................................................",
        "..##....................................................",
        "........................................................"}));
    // clang-format on
}

// Heads every four separations of arc, spread evenly: a line of 200 pixels at separation
// 16 has three, at arcs 33.3, 100 and 166.7.
TEST(StreamlinePicture, HeadsAlongTheLine) {
    TestField t;
    t.field.ySteps = 16;
    gdi::Surface surface(210, 16, gdi::kWhite);
    gdi::Painter painter(surface);
    Streamline line;
    line.points = {{0.0, 8.0}, {200.0, 8.0}};
    const Streamline lines[] = {line};
    drawFieldStreamlines(painter, t.field, tinyLayout(), lines,
                         {.gray = true, .solidHead = false, .arrows = true}, 16.0);
    std::vector<int> headColumns;  // where row 5 (3 above the line) is inked
    for (int x = 0; x < surface.width(); ++x)
        if (surface.pixel(x, 5) == gdi::kBlack) headColumns.push_back(x);
    // Each head's corner lies 4 pixels behind its place (2 + 33.3 - 4 = 31.3, and so on),
    // and its stroke from the tip stops one pixel short of it.
    EXPECT_EQ(headColumns, (std::vector<int>{32, 99, 166}));
}

// The streamlines alone (View > Arrows off): each line in the colour of its mean magnitude's
// band, and nothing else in the grid area.
TEST(StreamlinePicture, StreamlinesAloneInTheirBandColours) {
    ViewFixture f;
    f.view.OnArrows();
    const gdi::Surface blank = f.view.paint();
    const PictureLayout layout = f.view.layout();
    for (int y = 0; y < layout.fieldBottom; ++y)
        for (int x = 0; x < layout.fieldRight; ++x)
            ASSERT_EQ(blank.pixel(x, y), kBackgroundColor) << x << "," << y;
    f.view.OnStreamlines();
    const gdi::Surface& picture = f.view.paint();
    const VectorField& field = f.document.field();
    std::set<gdi::ColorWord> colours;
    for (const Streamline& line : f.view.streamlines())
        colours.insert(field.colors[bandOf(field, static_cast<float>(line.meanMagnitude))]);
    EXPECT_GE(colours.size(), 4u);
    std::set<gdi::ColorWord> seen;
    for (int y = 0; y < layout.fieldBottom; ++y) {
        for (int x = 0; x < layout.fieldRight; ++x) {
            const gdi::ColorWord c = picture.pixel(x, y);
            if (c == kBackgroundColor) continue;
            ASSERT_TRUE(colours.count(c) == 1) << x << "," << y;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen, colours);
    // In gray mode they are black.
    f.view.OnGrayMode();
    const gdi::Surface& gray = f.view.paint();
    int ink = 0;
    for (int y = 0; y < layout.fieldBottom; ++y) {
        for (int x = 0; x < layout.fieldRight; ++x) {
            const gdi::ColorWord c = gray.pixel(x, y);
            if (c == kBackgroundColor) continue;
            ASSERT_EQ(c, gdi::kBlack);
            ++ink;
        }
    }
    EXPECT_GT(ink, 2000);
}

// Shown over the arrows and hidden again, the picture is the arrows' alone, pixel for pixel.
TEST(StreamlinePicture, HiddenAgainThePictureIsTheSame) {
    ViewFixture f;
    const gdi::Surface before = f.view.paint();
    f.view.OnStreamlines();
    const gdi::Surface with = f.view.paint();
    EXPECT_FALSE(with == before);
    f.view.OnStreamlines();
    EXPECT_TRUE(f.view.paint() == before);
}

// The lines are placed once for a field, a size and a separation: a watch frame keeps them.
TEST(StreamlinePicture, PlacedAgainOnlyWhenSomethingChanged) {
    ViewFixture f;
    f.view.OnStreamlines();
    f.view.paint();
    const Streamline* placed = f.view.streamlines().data();
    const std::size_t count = f.view.streamlines().size();
    f.view.OnMouseMove({400, 300}, 0);
    f.view.OnLButtonDown({400, 300});
    f.view.paint();
    EXPECT_EQ(f.view.streamlines().data(), placed);
    f.view.setStreamlineSeparation(24.0);
    EXPECT_LT(f.view.streamlines().size(), count);
    f.view.setStreamlineSeparation(16.0);
    EXPECT_EQ(f.view.streamlines().size(), count);
    f.apply({{&ParameterTexts::xFunction, "1"}, {&ParameterTexts::yFunction, "0"}});
    EXPECT_NE(f.view.streamlines().size(), count);
    for (const Streamline& line : f.view.streamlines())
        EXPECT_EQ(line.points.front().y, line.points.back().y);  // the uniform flow's lines
    f.view.OnSize({400, 300});
    EXPECT_LT(f.view.streamlines().size(), count);
    // A separation out of range is refused and changes nothing.
    EXPECT_FALSE(f.view.setStreamlineSeparation(3.0).repaint);
    EXPECT_FALSE(f.view.setStreamlineSeparation(std::nan("")).repaint);
    EXPECT_EQ(f.view.state().separation, 16.0);
}

}  // namespace
}  // namespace quivera::test

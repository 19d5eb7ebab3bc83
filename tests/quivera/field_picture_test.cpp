// The field image: arrows in colour and gray mode, hidden points, vectors with no
// arrow, tiny windows, and the two kinds of heads, pixel by pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quivera/field/levels.h"
#include "tests/gdi/pixel_picture.h"
#include "tests/quivera/view_test_support.h"

namespace quivera::test {
namespace {

using gdi::rgb;
using gdi::testing::Picture;

// A 60 x 30 client area with 2 x 1 intervals: steps 14.25 and 10, origin (14, 10),
// arrows 13.056 pixels long in colour mode. Tail pixels: columns at x = 14, 28 and 43;
// row 0 at y = 20, row 1 at y = 10. The legend has no room.
struct SmallField : ViewFixture {
    explicit SmallField(const std::string& fx, const std::string& fy = "0")
        : ViewFixture({60, 30}) {
        apply({{&ParameterTexts::xSteps, "2"},
               {&ParameterTexts::ySteps, "1"},
               {&ParameterTexts::xFunction, fx},
               {&ParameterTexts::yFunction, fy}});
    }
};

constexpr int kTailX[] = {14, 28, 43};
constexpr int kTailY[] = {20, 10};

// The pixels of a region as characters: '.' background, '#' black.
Picture region(const gdi::Surface& s, const gdi::Rect& r) {
    Picture rows;
    for (int y = r.top; y < r.bottom; ++y) {
        std::string row;
        for (int x = r.left; x < r.right; ++x) row += gdi::testing::symbolOf(s.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// One arrow of (1, 0) in colour mode: tail (14, 20), tip (27, 20), head corners
// (23, 22) and (23, 18).
TEST(FieldPicture, HollowAndSolidHeads) {
    SmallField f("1");
    const gdi::Rect around{12, 17, 28, 24};
    // clang-format off
    EXPECT_EQ(region(f.view.paint(), around), (Picture{
        "................",
        "................",
        "............##..",
        "..##############",
        "............##..",
        "................",
        "................"}));
    f.view.OnSolidHead();
    // The shaft stops at the head's base; the triangle is filled and outlined.
    EXPECT_EQ(region(f.view.paint(), around), (Picture{
        "................",
        "...........##...",
        "...........####.",
        "..##############",
        "...........###..",
        "...........#....",
        "................"}));
    // clang-format on
}

// Colour mode: every arrow has the one length and the colour of its magnitude's band.
// Gray mode: black, as long as its magnitude's share of the greatest.
TEST(FieldPicture, ColourAndGrayModes) {
    SmallField f("x");  // magnitudes 0, 0.5 and 1 along each row: bands 0, 5 and 9
    const std::vector<gdi::ColorWord>& colors = f.document.field().colors;
    const gdi::Surface& colour = f.view.paint();
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(colour.pixel(kTailX[0], kTailY[row]), colors[0]);
        EXPECT_EQ(colour.pixel(kTailX[1], kTailY[row]), colors[5]);
        EXPECT_EQ(colour.pixel(kTailX[2], kTailY[row]), colors[9]);
    }
    EXPECT_EQ(colors[5], rgb(127, 255, 0));
    // The zero vector points right at full length: tip at 14 + 13.056.
    EXPECT_TRUE(allPixels(colour, {14, 20, 27, 21}, colors[0]));

    f.view.OnGrayMode();
    const gdi::Surface& gray = f.view.paint();
    // Column 0 collapses to its tail; column 1 reaches 28.25 + 6.528, column 2 42.5 + 13.056.
    EXPECT_EQ(gray.pixel(14, 20), kBackgroundColor);
    EXPECT_TRUE(allPixels(gray, {28, 20, 35, 21}, gdi::kBlack));
    EXPECT_EQ(gray.pixel(36, 20), kBackgroundColor);
    EXPECT_TRUE(allPixels(gray, {43, 20, 57, 21}, gdi::kBlack));
    EXPECT_EQ(countPixels(gray, gdi::kBlack) + countPixels(gray, kBackgroundColor), 60 * 30);
}

// A zero vector is a full arrow pointing right in colour mode; in gray mode, with every
// magnitude 0, each arrow collapses to its tail and nothing shows.
TEST(FieldPicture, ZeroVectorInBothModes) {
    SmallField f("0");
    const gdi::Surface& colour = f.view.paint();
    for (int row = 0; row < 2; ++row) {
        EXPECT_TRUE(allPixels(colour, {14, kTailY[row], 27, kTailY[row] + 1}, gdi::kBlack));
        EXPECT_TRUE(allPixels(colour, {28, kTailY[row], 41, kTailY[row] + 1}, gdi::kBlack));
        EXPECT_TRUE(allPixels(colour, {43, kTailY[row], 56, kTailY[row] + 1}, gdi::kBlack));
    }
    f.view.OnGrayMode();
    EXPECT_EQ(countPixels(f.view.paint(), kBackgroundColor), 60 * 30);
}

// Vectors that are NaN or infinite have no arrow; the others keep theirs in both modes,
// since the range holds only finite magnitudes (in gray mode the zero vector of ln(1)
// collapses to its tail).
TEST(FieldPicture, ArrowsWithoutGeometryAreNotDrawn) {
    const struct {
        const char* fx;
        bool gray;
        bool drawn[3];  // per column
    } cases[] = {
        {"ln(x)", false, {false, true, true}},       // -inf at x = 0
        {"ln(x)", true, {false, true, false}},       // ln(1) = 0 has no length
        {"ln(x-0.25)", false, {false, true, true}},  // NaN at x = 0
        {"ln(x-0.25)", true, {false, true, true}},   // the range leaves that NaN out
        {"1/(x-0.5)", false, {true, false, true}},   // +inf at x = 0.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fx) + (c.gray ? ", gray" : ", colour"));
        SmallField f(c.fx);
        if (c.gray) f.view.OnGrayMode();
        const gdi::Surface& picture = f.view.paint();
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(picture.pixel(kTailX[column], kTailY[row]) != kBackgroundColor,
                          c.drawn[column])
                    << "row " << row << " column " << column;
    }
}

// Arrows of (1, 0) shorter than a cell: the tail pixel of every hidden point stays
// background, that of every visible one is drawn.
TEST(FieldPicture, HiddenPointsLeaveTheBackground) {
    ViewFixture f;
    f.apply({{&ParameterTexts::xFunction, "1"},
             {&ParameterTexts::yFunction, "0"},
             {&ParameterTexts::c0, "0.5"},
             {&ParameterTexts::probability, "0.5"}});
    const VectorField& field = f.document.field();
    const gdi::Surface& picture = f.view.paint();
    const PictureLayout& layout = f.view.layout();
    int hidden = 0;
    for (int i = 0; i <= field.ySteps; ++i) {
        for (int j = 0; j <= field.xSteps; ++j) {
            const int x = layout.originX + gdi::roundToPixel(double{j * layout.stepX});
            const int y =
                layout.originY + gdi::roundToPixel(double{(field.ySteps - i) * layout.stepY});
            EXPECT_EQ(picture.pixel(x, y) == kBackgroundColor, field.visible[i][j] == 0)
                << i << "," << j;
            hidden += field.visible[i][j] == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(hidden, 200);
    EXPECT_LT(hidden, 451);

    f.apply({{&ParameterTexts::probability, "0"}});
    EXPECT_TRUE(allPixels(f.view.paint(), {0, 0, 760, 600}, kBackgroundColor));
}

// Windows smaller than the grid: steps below a pixel, arrows overlapping, no legend.
TEST(FieldPicture, WindowSmallerThanTheGrid) {
    for (const gdi::Size client : {gdi::Size{20, 10}, gdi::Size{1, 1}, gdi::Size{0, 0}}) {
        ViewFixture f(client);
        const gdi::Surface& picture = f.view.paint();
        EXPECT_EQ(picture.width(), client.width);
        EXPECT_EQ(picture.height(), client.height);
        if (client.width == 20) {
            EXPECT_EQ(f.view.layout().originX, 0);
            EXPECT_GT(countPixels(picture, kBackgroundColor), 0);
            EXPECT_LT(countPixels(picture, kBackgroundColor), 20 * 10) << "arrows are drawn";
        }
    }
}

// The worked example: 800 x 600, the default field. The zero vector at the centre
// (row 10, column 15) is black and points right from (379, 300) to (406, 300).
TEST(FieldPicture, WorkedExample) {
    ViewFixture f;
    const gdi::Surface& picture = f.view.paint();
    ASSERT_EQ(picture.width(), 800);
    ASSERT_EQ(picture.height(), 600);
    EXPECT_TRUE(allPixels(picture, {379, 300, 406, 301}, gdi::kBlack));
    EXPECT_EQ(picture.pixel(406, 300), gdi::kBlack) << "the head lines start at the tip";
    // Row 0, column 0: the vector (0.364, -0.0099) of band 7, tail (23, 572).
    EXPECT_EQ(picture.pixel(23, 572), f.document.field().colors[7]);
    EXPECT_EQ(bandOf(f.document.field(), f.document.field().magnitudes[0][0]), 7);
}

}  // namespace
}  // namespace quivera::test

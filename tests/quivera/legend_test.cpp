// The colour legend: bands without outline spanning the grid's height, level labels on
// the boundaries, the least and greatest magnitudes at the ends, and legends with no
// room.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quivera/field/field_file.h"
#include "quivera/view/draw_legend.h"
#include "tests/gdi/pixel_picture.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/view_test_support.h"

namespace quivera::test {
namespace {

// Whether the pixels of r in picture are exactly text drawn in r on the background, as
// the legend draws its labels.
bool showsLabel(const gdi::Surface& picture, const gdi::Rect& r, const std::string& text) {
    gdi::Surface expected(picture.width(), picture.height(), kBackgroundColor);
    gdi::Painter painter(expected);
    painter.drawText(text, r, gdi::kTextLeft | gdi::kTextTop);
    const gdi::Rect area = r.intersected(picture.bounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (picture.pixel(x, y) != expected.pixel(x, y)) return false;
    return true;
}

gdi::Size textSize(const std::string& text) {
    gdi::Surface scratch(1, 1);
    return gdi::Painter(scratch).textExtent(text);
}

// The default field at 800 x 600: bands of 54.6 pixels from y = 27 down to 573, the
// labels 0.05 to 0.45 on the nine boundaries, 0.00 at the bottom and 0.50 at the top.
TEST(Legend, DefaultField) {
    ViewFixture f;
    const gdi::Surface& picture = f.view.paint();
    const VectorField& field = f.document.field();
    int labelWidth = 0;
    for (const char* label :
         {"0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45"})
        labelWidth = std::max(labelWidth, textSize(label).width);
    const int half = textSize("0.00").height / 2;
    ASSERT_GT(labelWidth, 0);
    ASSERT_LT(labelWidth, 40);
    const int column = 800 - labelWidth;
    const char* const labels[] = {"0.05", "0.10", "0.15", "0.20", "0.25",
                                  "0.30", "0.35", "0.40", "0.45"};
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE("band " + std::to_string(k));
        const int top = 27 + static_cast<int>((9 - k) * 54.6);
        const int bottom = 27 + static_cast<int>((10 - k) * 54.6);
        // The invisible pen leaves the band's last column and row to what was there.
        EXPECT_TRUE(allPixels(picture, {760, top, column - 1, bottom - 1}, field.colors[k]));
        EXPECT_TRUE(allPixels(picture, {column - 1, top, column, bottom}, kBackgroundColor));
        if (k < 9) {
            const int boundary = 27 + static_cast<int>((9 - k) * 54.6);
            EXPECT_TRUE(
                showsLabel(picture, {column, boundary - half, 800, boundary + half}, labels[k]));
        }
    }
    EXPECT_TRUE(allPixels(picture, {765, 572, column - 1, 573}, kBackgroundColor));
    EXPECT_TRUE(showsLabel(picture, {column, 573 - half, 800, 573 + half}, "0.00"));
    EXPECT_TRUE(showsLabel(picture, {column, 27 - half, 800, 27 + half}, "0.50"));
    // Labels are drawn: the column is not all background.
    EXPECT_FALSE(allPixels(picture, {column, 0, 800, 600}, kBackgroundColor));
}

// The labels read "0.05", not "0,05", whatever the process locale.
TEST(Legend, LabelsInAnyLocale) {
    ViewFixture plain;
    const gdi::Surface expected = plain.view.paint();
    const ScopedLocale comma("de_DE.UTF-8");
    ASSERT_TRUE(comma.active()) << "locales-all is not installed";
    ViewFixture f;
    EXPECT_TRUE(f.view.paint() == expected);
}

// n = 0: no label column, one band of the file's colour up to the right edge (its last
// column and row left by the invisible pen); the minimum and maximum clipped away.
TEST(Legend, NoLevels) {
    ScratchFolder folder;
    ViewFixture f({100, 50});
    ASSERT_TRUE(f.document.load(folder.file("one.txt", "2 1 0.75 0 10 20 30")).ok);
    const gdi::Surface& picture = f.view.paint();
    // Legend 5 wide from x = 95; origin y 16, strip 18 high.
    const gdi::ColorWord colour = gdi::rgb(10, 20, 30);
    EXPECT_TRUE(allPixels(picture, {95, 16, 99, 33}, colour));
    EXPECT_TRUE(allPixels(picture, {99, 0, 100, 50}, kBackgroundColor));
    EXPECT_TRUE(allPixels(picture, {95, 0, 100, 16}, kBackgroundColor));
    EXPECT_TRUE(allPixels(picture, {95, 33, 100, 50}, kBackgroundColor));
}

// With no room (the arrow area reaches into the label column) nothing of the legend is
// drawn: a narrow window, a legend width of 0; with n = 0 and width 0 the band is empty.
TEST(Legend, NoRoom) {
    ScratchFolder folder;
    const struct {
        const char* name;
        gdi::Size client;
        const char* file;  // or null for the default nine levels
        float legendFraction;
    } cases[] = {
        {"narrow window", {100, 50}, nullptr, 0.05f},
        {"legend width 0", {800, 600}, nullptr, 0.0f},
        {"legend width 0, no levels", {800, 600}, "2 1 0.75 0 10 20 30", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestField t;
        if (c.file != nullptr) {
            ASSERT_TRUE(readFieldFile(t.field, folder.file("f.txt", c.file).c_str()).ok);
        }
        t.field.legendFraction = c.legendFraction;
        const PictureLayout layout = layoutOf(c.client, t.field);
        gdi::Surface picture(c.client.width, c.client.height, kBackgroundColor);
        gdi::Painter painter(picture);
        drawLegend(painter, t.field, layout, c.client.width);
        EXPECT_EQ(countPixels(picture, kBackgroundColor), c.client.width * c.client.height);
        EXPECT_EQ(painter.pen(), gdi::Pen()) << "the pen is given back";
    }
}

// Labels that would read alike or leave the legend no room take the short form, so that
// the legend stays: it is drawn, its labels inside the client area.
TEST(Legend, LabelsOfSmallHugeAndMixedRanges) {
    const struct {
        const char* name;
        const char* fx;
        const char* legendWidth;
        std::vector<std::string> levels;  // the first, the fifth and the last
        const char* minimum;
        const char* maximum;
    } cases[] = {
        {"the default field", nullptr, "5", {"0.05", "0.25", "0.45"}, "0.00", "0.50"},
        {"around 1e-5", "x*0.00001", "5", {"1e-06", "5e-06", "9e-06"}, "0.00", "1e-05"},
        {"12345*x", "12345*x", "5", {"1234.5", "6172.5", "11110"}, "0.00", "12345"},
        {"up to 3e38",
         "x*300000000000000000000000000000000000000",
         "10",
         {"3e+37", "1.5e+38", "2.7e+38"},
         "0.00",
         "3e+38"},
        {"a small range far from zero",
         "1000+x*0.01",
         "10",
         {"1000.001", "1000.005", "1000.009"},
         "1000.00",
         "1000.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        if (c.fx != nullptr) {
            f.apply({{&ParameterTexts::xFunction, c.fx},
                     {&ParameterTexts::yFunction, "0"},
                     {&ParameterTexts::legendWidth, c.legendWidth}});
        }
        const VectorField& field = f.document.field();
        const PictureLayout layout = layoutOf({800, 600}, field);
        gdi::Surface scratch(1, 1);
        gdi::Painter painter(scratch);
        const LegendLabels labels = legendLabels(painter, field, layout, 800);
        ASSERT_EQ(labels.levels.size(), 9u);
        EXPECT_EQ((std::vector<std::string>{labels.levels[0], labels.levels[4], labels.levels[8]}),
                  c.levels);
        EXPECT_EQ(labels.minimum, c.minimum);
        EXPECT_EQ(labels.maximum, c.maximum);
        EXPECT_LE(layout.fieldRight + labels.columnWidth, 800) << "room for the labels";
        for (const std::string* text : {&labels.minimum, &labels.maximum})
            EXPECT_LE(textSize(*text).width, labels.columnWidth) << *text;
        // The lowest band is drawn beside the arrows (where the labels leave it a column).
        const gdi::Surface& picture = f.view.paint();
        if (800 - labels.columnWidth - layout.fieldRight > 1) {
            EXPECT_EQ(picture.pixel(layout.fieldRight, 560), field.colors[0]);
        }
    }
}

// Gray mode has no legend.
TEST(Legend, NoneInGrayMode) {
    ViewFixture f;
    f.apply({{&ParameterTexts::probability, "0"}});
    f.view.OnGrayMode();
    EXPECT_EQ(countPixels(f.view.paint(), kBackgroundColor), 800 * 600);
}

}  // namespace
}  // namespace quivera::test

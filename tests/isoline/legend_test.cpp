/*
 * Checks what CIsoline_Legend paints and how its labels read. A test gives the legend a mesh and,
 * through SetScale, a level count with colours and levels, then calls Draw with a painter on its
 * own surface. The layout tests paint the expected boxes and labels by hand on a second surface
 * and compare the two pixel for pixel. legendLabel and labelTexts are also called directly, so a
 * wrong text shows up apart from a wrong position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isoline/view/isoline_legend.h"
#include "tests/gdi/pixel_picture.h"

namespace isoline {
namespace {

const Mesh someMesh({0, 1}, {0, 1}, {0, 1, 2, 3});

// Returns n + 1 colours, since n levels divide the values into n + 1 bands. Red rises and blue
// falls with k, so a box painted in a neighbour's colour fails the comparison: n = 4 runs from
// (10, 100, 200) to (14, 100, 196).
std::vector<gdi::ColorWord> distinctColours(int n) {
    std::vector<gdi::ColorWord> colours;
    for (int k = 0; k <= n; ++k) colours.push_back(gdi::rgb(10 + k, 100, 200 - k));
    return colours;
}

TEST(Legend, WithoutAMeshOrAScaleDrawsNothing) {
    gdi::Surface s(20, 20);
    gdi::Painter painter(s);
    CIsoline_Legend noMesh(nullptr);
    noMesh.SetScale(1, distinctColours(1), std::vector<float>{0.5f});
    EXPECT_FALSE(noMesh.Draw(painter, s.bounds()));
    CIsoline_Legend noScale(&someMesh);
    EXPECT_FALSE(noScale.Draw(painter, s.bounds()));
    CIsoline_Legend shortScale(&someMesh);
    // The count says three levels, but two colours and one level follow; Draw has to refuse and
    // leave the surface untouched.
    shortScale.SetScale(3, distinctColours(1), std::vector<float>{0.5f});
    EXPECT_FALSE(shortScale.Draw(painter, s.bounds()));
    EXPECT_EQ(s, gdi::Surface(20, 20));
}

TEST(Legend, WorkedLayoutOfA140By510PanelWithFourLevels) {
    // Boxes from x 14 to 34, boxTop 10, step 98: box k from 10 + T(98k + 0.5) to
    // 10 + T(98(k + 1) + 0.5), colour 4 - k; label idx in x 48..126 and y from
    // 10 + T(98(idx + 1) - 49 + 0.5) to 10 + T(98(idx + 1) + 49 + 0.5), the highest level first.
    const std::vector<float> levels{1.5f, 2.5f, 3.5f, 4.5f};
    const std::vector<gdi::ColorWord> colours = distinctColours(4);
    CIsoline_Legend legend(&someMesh);
    legend.SetScale(4, colours, levels);
    // Starts grey while the expected surface starts white, so the comparison also requires Draw to
    // repaint the background around the boxes.
    gdi::Surface drawn(140, 510, gdi::testing::kGrey);
    gdi::Painter painter(drawn);
    ASSERT_TRUE(legend.Draw(painter, {0, 0, 140, 510}));

    gdi::Surface expected(140, 510);
    gdi::Painter p(expected);
    for (int k = 0; k <= 4; ++k) {
        p.selectBrush(gdi::Brush::solid(colours[4 - k]));
        p.rectangle({14, 10 + 98 * k, 34, 10 + 98 * (k + 1)});
    }
    p.setBackgroundMode(gdi::BackgroundMode::Transparent);
    p.setTextColor(gdi::rgb(40, 0, 40));
    const char* labels[] = {"4.50", "3.50", "2.50", "1.50"};
    for (int idx = 0; idx < 4; ++idx) {
        // The text is centred on the border between two boxes: label 0 spans 59 to 157, whose
        // middle, 108, is where box 0 meets box 1.
        p.drawText(labels[idx], {48, 59 + 98 * idx, 126, 157 + 98 * idx},
                   gdi::kTextVCenter | gdi::kTextSingleLine);
    }
    EXPECT_EQ(drawn, expected);
    // The frame of box 0 and the colours.
    EXPECT_EQ(drawn.pixel(14, 10), gdi::kBlack);
    EXPECT_EQ(drawn.pixel(33, 107), gdi::kBlack);
    EXPECT_EQ(drawn.pixel(34, 50), gdi::kWhite);
    EXPECT_EQ(drawn.pixel(20, 50), colours[4]);
    EXPECT_EQ(drawn.pixel(20, 450), colours[0]);
    EXPECT_EQ(drawn.pixel(20, 500), gdi::kWhite);
    EXPECT_EQ(drawn.pixel(20, 499), gdi::kBlack);  // box 4 ends at 10 + 490, exclusive
}

// Leaving the labels out is no failure: Draw still returns true. Six levels in 60 rows make steps
// of about 8 pixels, (60 - 2) / 7.
TEST(Legend, LabelsThatDoNotFitAreAllLeftOut) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<float> levels;
    };
    const Case cases[] = {
        {"narrower than a label", 20, 400, {1.5f, 2.5f}},
        {"step below the text height", 140, 60, {1, 2, 3, 4, 5, 6}},
        {"even the short form of the largest float too wide", 30, 400, {-3.4e38f, 3.4e38f}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.levels.size());
        CIsoline_Legend legend(&someMesh);
        legend.SetScale(n, distinctColours(n), c.levels);
        gdi::Surface s(c.width, c.height);
        gdi::Painter painter(s);
        ASSERT_TRUE(legend.Draw(painter, s.bounds())) << c.what;
        // The first column checked lies right of the boxes, so their frames do not count; a width
        // of 140 would give 14 + 20 + 1 = 35.
        const int labelLeft = c.width / 10 + c.width / 7 + 1;
        for (int y = 0; y < c.height; ++y) {
            for (int x = labelLeft; x < c.width; ++x) {
                ASSERT_EQ(s.pixel(x, y), gdi::kWhite) << c.what << " at " << x << ", " << y;
            }
        }
    }
}

// Labels that would read alike, or would not fit between labelLeft and labelRight, take the
// short form; the labels stay within the panel. The worked layout of a 140 x 510 panel
// with four levels.
TEST(Legend, LabelsOfSmallHugeAndMixedRanges) {
    // Around 1e-5 two decimals would print 0.00 four times, so the short form is expected. Equal
    // levels keep 3.00, as no form can tell those apart.
    const struct {
        const char* what;
        std::vector<float> levels;
        std::vector<const char*> labels;  // the highest first
    } cases[] = {
        {"ordinary", {1.5f, 2.5f, 3.5f, 4.5f}, {"4.50", "3.50", "2.50", "1.50"}},
        {"around 1e-5",
         {1.25e-5f, 1.75e-5f, 2.25e-5f, 2.75e-5f},
         {"2.8e-05", "2.3e-05", "1.8e-05", "1.2e-05"}},
        {"around 1e7, with room",
         {1.2e7f, 1.4e7f, 1.6e7f, 1.8e7f},
         {"18000000.00", "16000000.00", "14000000.00", "12000000.00"}},
        {"around 1e8, too wide",
         {1.2e8f, 1.4e8f, 1.6e8f, 1.8e8f},
         {"1.8e+08", "1.6e+08", "1.4e+08", "1.2e+08"}},
        {"up to 3e38", {-3e38f, -1e38f, 1e38f, 3e38f}, {"3e+38", "1e+38", "-1e+38", "-3e+38"}},
        {"a mixed range",
         {-0.5f, 0.25f, 1000.75f, 123456.5f},
         {"123456.50", "1000.75", "0.25", "-0.50"}},
        {"equal levels read alike", {3, 3, 3, 3}, {"3.00", "3.00", "3.00", "3.00"}},
    };
    for (const auto& c : cases) {
        const std::vector<gdi::ColorWord> colours = distinctColours(4);
        CIsoline_Legend legend(&someMesh);
        legend.SetScale(4, colours, c.levels);
        gdi::Surface drawn(140, 510);
        gdi::Painter painter(drawn);
        ASSERT_TRUE(legend.Draw(painter, {0, 0, 140, 510}));

        gdi::Surface expected(140, 510);
        gdi::Painter p(expected);
        for (int k = 0; k <= 4; ++k) {
            p.selectBrush(gdi::Brush::solid(colours[4 - k]));
            p.rectangle({14, 10 + 98 * k, 34, 10 + 98 * (k + 1)});
        }
        p.setBackgroundMode(gdi::BackgroundMode::Transparent);
        p.setTextColor(gdi::rgb(40, 0, 40));
        // The predicate tells labelTexts what fits in the 78 pixels from 48 to 126. The texts come
        // back in the order of the levels, lowest first, so they are reversed to compare with the
        // table.
        const std::vector<std::string> texts = labelTexts(
            c.levels, [&p](const std::string& t) { return p.textExtent(t).width <= 78; });
        EXPECT_EQ(std::vector<std::string>(texts.rbegin(), texts.rend()),
                  std::vector<std::string>(c.labels.begin(), c.labels.end()))
            << c.what;
        for (int idx = 0; idx < 4; ++idx) {
            EXPECT_LE(p.textExtent(c.labels[idx]).width, 126 - 48) << c.what;
            p.drawText(c.labels[idx], {48, 59 + 98 * idx, 126, 157 + 98 * idx},
                       gdi::kTextVCenter | gdi::kTextSingleLine);
        }
        EXPECT_EQ(drawn, expected) << c.what;
    }
}

// A tiny negative value keeps its sign after rounding, and a large float is written out in full:
// 1e30f needs 31 digits before the point.
TEST(Legend, ALabelIsTheLevelWithTwoDecimals) {
    EXPECT_EQ(legendLabel(1.5f), "1.50");
    EXPECT_EQ(legendLabel(-0.004f), "-0.00");
    EXPECT_EQ(legendLabel(1e30f), "1000000015047466219876688855040.00");
}

}  // namespace
}  // namespace isoline

/*
 * Renders toolbar pictures from drawing functions and checks them by pixel counts, clear edges and
 * comparison with each other, not against stored images. Pixels in the key colour
 * app::kToolTransparent count as background, everything else as ink. The stock pictures are tried
 * at the default size and at two small ones, and a null function must yield pure background.
 */
#include "platform/app/tool_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/stock_pictures.h"

namespace {

// The comparison gives a bool, which adds 1 for each pixel that differs from the key colour.
int opaquePixels(const gdi::Surface& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) != app::kToolTransparent;
    return n;
}

TEST(ToolPicture, StockPicturesAreDistinctAndLeaveTheirCornersTransparent) {
    const app::ToolPicture pictures[] = {app::drawNewPicture, app::drawOpenPicture,
                                         app::drawSavePicture, app::drawAboutPicture};
    std::vector<gdi::Surface> drawn;
    for (app::ToolPicture draw : pictures) {
        const gdi::Surface s = app::renderToolPicture(draw);
        ASSERT_EQ(s.width(), 25);
        ASSERT_EQ(s.height(), 25);
        // Enough ink to be seen, enough background to look like an icon.
        EXPECT_GT(opaquePixels(s), 120);
        // With the check above, 121 to 564 of the 625 pixels may be ink.
        EXPECT_LT(opaquePixels(s), 25 * 25 - 60);
        EXPECT_EQ(s.pixel(0, 0), app::kToolTransparent);
        EXPECT_EQ(s.pixel(24, 24), app::kToolTransparent);
        // Each picture is compared with those drawn before it, so four pictures give six pairs,
        // each checked once.
        for (const gdi::Surface& other : drawn) EXPECT_FALSE(s == other);
        drawn.push_back(s);
    }
}

TEST(ToolPicture, StockPicturesFitSmallToolbarsToo) {
    const app::ToolPicture pictures[] = {app::drawNewPicture, app::drawOpenPicture,
                                         app::drawSavePicture, app::drawAboutPicture};
    for (const gdi::Size size : {gdi::Size{16, 16}, gdi::Size{16, 15}}) {
        // Started anew for each size, so a picture is compared only with others of its own size.
        std::vector<gdi::Surface> drawn;
        for (app::ToolPicture draw : pictures) {
            const gdi::Surface s = app::renderToolPicture(draw, size);
            EXPECT_GT(opaquePixels(s), 40);
            EXPECT_EQ(s.pixel(0, 0), app::kToolTransparent);
            // Nothing of the drawing is cut off: the bottom row and right column stay clear.
            for (int i = 0; i < s.width(); ++i)
                EXPECT_EQ(s.pixel(i, s.height() - 1), app::kToolTransparent) << i;
            for (int i = 0; i < s.height(); ++i)
                EXPECT_EQ(s.pixel(s.width() - 1, i), app::kToolTransparent) << i;
            for (const gdi::Surface& other : drawn) EXPECT_FALSE(s == other);
            drawn.push_back(s);
        }
    }
}

TEST(ToolPicture, NoPictureGivesAFullyTransparentPictureOfTheSizeAsked) {
    const gdi::Surface s = app::renderToolPicture(nullptr, {16, 15});
    EXPECT_EQ(s.width(), 16);
    EXPECT_EQ(s.height(), 15);
    EXPECT_EQ(opaquePixels(s), 0);
}

}  // namespace

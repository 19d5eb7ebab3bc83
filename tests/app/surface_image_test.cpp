/*
 * Checks the conversion of surfaces to wxImage in three forms: copying a rectangle, making a key
 * colour transparent, and scaling to a given size. Each test builds a tiny surface of known
 * colours, converts it and compares the result channel by channel, so a shifted, swapped or
 * wrongly rounded copy shows up. Requests that leave no pixels must give an image whose IsOk() is
 * false.
 */
#include "platform/app/surface_image.h"

#include <gtest/gtest.h>

namespace {

gdi::Surface sample() {
    // Every pixel a different colour, so a shifted copy cannot pass.
    gdi::Surface s(4, 3);
    // Red tells the column and green the row: pixel (3, 2) is (31, 42, 35).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) s.setPixel(x, y, gdi::rgb(10 * x + 1, 20 * y + 2, 30 + x + y));
    return s;
}

void expectPixel(const wxImage& image, int x, int y, gdi::ColorWord c) {
    EXPECT_EQ(image.GetRed(x, y), gdi::redOf(c)) << x << "," << y;
    EXPECT_EQ(image.GetGreen(x, y), gdi::greenOf(c)) << x << "," << y;
    EXPECT_EQ(image.GetBlue(x, y), gdi::blueOf(c)) << x << "," << y;
}

TEST(SurfaceToImage, CopiesEveryPixelOfThePartWithItsChannels) {
    const gdi::Surface s = sample();
    const wxImage whole = app::surfaceToImage(s, s.bounds());
    // Validity and size are asserted first, since the pixel loop would read outside a smaller
    // image.
    ASSERT_TRUE(whole.IsOk());
    ASSERT_EQ(whole.GetWidth(), 4);
    ASSERT_EQ(whole.GetHeight(), 3);
    EXPECT_FALSE(whole.HasAlpha());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) expectPixel(whole, x, y, s.pixel(x, y));

    // Right and bottom are exclusive, so this part is 2 x 2, and image pixel (0, 0) comes from
    // surface pixel (1, 1).
    const wxImage part = app::surfaceToImage(s, {1, 1, 3, 3});
    ASSERT_EQ(part.GetWidth(), 2);
    ASSERT_EQ(part.GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) expectPixel(part, x, y, s.pixel(x + 1, y + 1));
}

TEST(SurfaceToImage, APartReachingOutsideIsClippedAndAnEmptyOneGivesNothing) {
    const gdi::Surface s = sample();
    // Cut to the 4 x 3 surface, this becomes columns 2 to 3 and rows 0 to 1, so image row 0 is
    // surface row 0 and not row -5.
    const wxImage clipped = app::surfaceToImage(s, {2, -5, 10, 2});
    ASSERT_EQ(clipped.GetWidth(), 2);
    ASSERT_EQ(clipped.GetHeight(), 2);
    expectPixel(clipped, 0, 0, s.pixel(2, 0));
    expectPixel(clipped, 1, 1, s.pixel(3, 1));
    // Column 5 lies past the last one, 3, so nothing is left to copy.
    EXPECT_FALSE(app::surfaceToImage(s, {5, 0, 9, 3}).IsOk());
    EXPECT_FALSE(app::surfaceToImage(gdi::Surface(), {0, 0, 1, 1}).IsOk());
}

TEST(SurfaceToImage, TheKeyColourBecomesTransparent) {
    gdi::Surface s(2, 1, gdi::rgb(255, 0, 255));
    s.setPixel(1, 0, gdi::rgb(1, 2, 3));
    const wxImage image = app::surfaceToImage(s, gdi::rgb(255, 0, 255));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
    expectPixel(image, 1, 0, gdi::rgb(1, 2, 3));
}

}  // namespace

namespace {

TEST(ScaledSurfaceImage, EachImagePixelShowsTheSourcePixelItsPositionTruncatesTo) {
    // Columns 0 1 2 of a 3 x 1 surface, stretched to 7 x 2: x * 3 / 7 gives 0 0 0 1 1 2 2.
    gdi::Surface s(3, 1);
    s.setPixel(0, 0, gdi::rgb(10, 0, 0));
    s.setPixel(1, 0, gdi::rgb(0, 20, 0));
    s.setPixel(2, 0, gdi::rgb(0, 0, 30));
    const wxImage image = app::scaledSurfaceImage(s, {7, 2});
    ASSERT_EQ(image.GetSize(), wxSize(7, 2));
    const int expected[7] = {0, 0, 0, 1, 1, 2, 2};
    // Both image rows show the only source row: 0 * 1 / 2 and 1 * 1 / 2 are both 0.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 7; ++x) {
            const gdi::ColorWord c = s.pixel(expected[x], 0);
            EXPECT_EQ(image.GetRed(x, y), gdi::redOf(c)) << x;
            EXPECT_EQ(image.GetGreen(x, y), gdi::greenOf(c)) << x;
            EXPECT_EQ(image.GetBlue(x, y), gdi::blueOf(c)) << x;
        }
    EXPECT_FALSE(app::scaledSurfaceImage(s, {0, 4}).IsOk());
}

}  // namespace

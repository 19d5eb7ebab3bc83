#include "platform/app/page_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(PageFit, TheLargerRatioLimitsAndTheRestIsCentred) {
    const struct {
        gdi::Size picture;
        gdi::Rect printable;
        gdi::Rect placed;
    } cases[] = {
        {{800, 500}, {0, 0, 1600, 2000}, {0, 500, 1600, 1500}},  // wide picture, tall page
        {{500, 800}, {0, 0, 2000, 1600}, {500, 0, 1500, 1600}},  // tall picture, wide page
        {{4, 2}, {10, 20, 110, 120}, {10, 45, 110, 95}},         // offset area
        {{100, 100}, {0, 0, 300, 300}, {0, 0, 300, 300}},        // same proportions: the whole area
        {{3, 1}, {0, 0, 10, 10}, {0, 3, 10, 6}},  // 10 / 3 truncates to 3; odd spare goes below
        {{801, 501}, {0, 0, 4800, 6000}, {0, 1499, 4800, 4501}},  // 4800 * 501 / 801 = 3002.2...
        {{1000, 1}, {0, 0, 100, 100}, {0, 49, 100, 50}},          // a side never vanishes
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fitToPage(c.picture, c.printable), c.placed)
            << c.picture.width << "x" << c.picture.height << " in " << c.printable.width() << "x"
            << c.printable.height();
}

// The margins come off the paper, each rounded to whole pixels; the picture is fitted
// and centred in what is left of the printable area.
TEST(PageFit, TheMarginsComeOffThePaperAndThePictureIsCentredInTheRest) {
    const double a4At72 = app::pixelsPerMm(72);  // 15 mm = 42.52 pixels, rounded to 43
    const struct {
        gdi::Size picture;
        gdi::Rect paper;
        gdi::Rect printable;
        app::PageMargins margins;
        double perMmX, perMmY;
        gdi::Rect placed;
    } cases[] = {
        // A4 at 72 dpi with the default margins: 509 x 756 inside, 4:2 gives 509 x 254.
        {{4, 2},
         {0, 0, 595, 842},
         {0, 0, 595, 842},
         app::kDefaultMargins,
         a4At72,
         a4At72,
         {43, 294, 552, 548}},
        // Uneven margins at 5 pixels per mm: 10, 5, 10, 15 pixels; 80 x 80 inside.
        {{4, 2}, {0, 0, 100, 100}, {0, 0, 100, 100}, {2, 1, 2, 3}, 5, 5, {10, 25, 90, 65}},
        {{2, 4}, {0, 0, 100, 100}, {0, 0, 100, 100}, {2, 1, 2, 3}, 5, 5, {30, 5, 70, 85}},
        // Other resolutions across and down: 2 mm is 20 pixels across, 4 down.
        {{1, 1}, {0, 0, 100, 100}, {0, 0, 100, 100}, {2, 2, 2, 2}, 10, 2, {20, 20, 80, 80}},
        // A printer edge wider than the margin wins: the printable area starts at 30.
        {{1, 1}, {0, 0, 100, 100}, {30, 0, 100, 100}, {2, 2, 2, 2}, 5, 5, {30, 20, 90, 80}},
        // A paper that starts before the printable area's origin, as printers report it.
        {{1, 1}, {-5, -5, 95, 95}, {0, 0, 90, 90}, {1, 1, 1, 1}, 10, 10, {5, 5, 85, 85}},
        // No margins: the printable area as before.
        {{4, 2}, {0, 0, 100, 100}, {0, 0, 100, 100}, {}, 5, 5, {0, 25, 100, 75}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fitToPage(c.picture, c.paper, c.printable, c.margins, c.perMmX, c.perMmY),
                  c.placed)
            << c.picture.width << "x" << c.picture.height << " margins " << c.margins.left << ","
            << c.margins.top << "," << c.margins.right << "," << c.margins.bottom;
}

TEST(PageFit, MarginsThatMeetLeaveNoRoom) {
    EXPECT_TRUE(app::insideMargins({0, 0, 100, 100}, {10, 0, 10, 0}, 5, 5).isEmpty());
    EXPECT_TRUE(
        app::fitToPage({5, 5}, {0, 0, 100, 100}, {0, 0, 100, 100}, {0, 12, 0, 8}, 5, 5).isEmpty());
    EXPECT_EQ(app::insideMargins({0, 0, 100, 100}, {9, 0, 10, 0}, 5, 5),
              (gdi::Rect{45, 0, 50, 100}));
}

TEST(PageFit, NothingToPlaceOrNoRoomGivesNothing) {
    EXPECT_TRUE(app::fitToPage({0, 5}, {0, 0, 100, 100}).isEmpty());
    EXPECT_TRUE(app::fitToPage({5, 5}, {0, 0, 0, 100}).isEmpty());
    EXPECT_TRUE(app::fitToPage({5, 5}, {10, 10, 5, 50}).isEmpty());
}

}  // namespace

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

TEST(PageFit, NothingToPlaceOrNoRoomGivesNothing) {
    EXPECT_TRUE(app::fitToPage({0, 5}, {0, 0, 100, 100}).isEmpty());
    EXPECT_TRUE(app::fitToPage({5, 5}, {0, 0, 0, 100}).isEmpty());
    EXPECT_TRUE(app::fitToPage({5, 5}, {10, 10, 5, 50}).isEmpty());
}

}  // namespace

// One arrow on a tiny surface, pixel by pixel: the shaft, hollow and solid heads, the
// screen's downward y, and arrows with no geometry.

#include "quivera/view/draw_arrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/gdi/pixel_picture.h"

namespace quivera::test {
namespace {

using gdi::testing::kRed;
using gdi::testing::Picture;
using gdi::testing::picture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct ArrowCase {
    const char* name;
    float tailX, tailY;
    float angle, length;
    ArrowHead head;
    Picture expected;
};

// Drawn with a black pen and a red brush, so that a solid head shows its fill.
TEST(DrawArrow, ShaftAndHeadPixels) {
    const float up = std::numbers::pi_v<float> / 2;
    // clang-format off
    const ArrowCase cases[] = {
        // Tip (9, 3); head base B = (5, 3); corners (5, 5) and (5, 1). A line does not
        // set its end pixel: the tip pixel comes from the head lines, which start there.
        {"hollow, pointing right", 1, 3, 0, 8, {0.5f, 0.25f, false}, {
            "............",
            "............",
            "......##....",
            ".#########..",
            "......##....",
            "............",
            "............"}},
        // The shaft ends at B; the triangle is filled, then outlined.
        {"solid, pointing right", 1, 3, 0, 8, {0.5f, 0.25f, true}, {
            "............",
            ".....##.....",
            ".....#r##...",
            ".#####rr##..",
            ".....###....",
            ".....#......",
            "............"}},
        // An angle of pi/2 points up the screen: tail (4, 9), tip (4, 1), corners (8, 5)
        // and (0, 5).
        {"hollow, pointing up", 4, 9, up, 8, {0.5f, 0.5f, false}, {
            ".........",
            "....#....",
            "...###...",
            "..#.#.#..",
            ".#..#..#.",
            "....#....",
            "....#....",
            "....#....",
            "....#....",
            "....#...."}},
        // No head at all: only the shaft, from the tail up to the tip.
        {"no head", 1, 1, 0, 4, {0.0f, 0.0f, false}, {
            "......",
            ".####.",
            "......"}},
        // Angle or length NaN or infinite: nothing.
        {"NaN angle", 1, 1, kNaN, 4, {0.3f, 0.15f, true}, {
            "......",
            "......",
            "......"}},
        {"infinite length", 1, 1, 0, kInfinity, {0.3f, 0.15f, false}, {
            "......",
            "......",
            "......"}},
        {"infinite angle", 1, 1, -kInfinity, 4, {0.3f, 0.15f, false}, {
            "......",
            "......",
            "......"}},
        // A finite but huge arrow: the shaft runs off the surface, the head is far away.
        {"huge", 1, 1, 0, 1e30f, {0.3f, 0.15f, true}, {
            "......",
            ".#####",
            "......"}},
        // Length 0: every point is the tail, and lines of no length draw nothing.
        {"zero length", 2, 1, 0, 0, {0.3f, 0.15f, true}, {
            "......",
            "......",
            "......"}},
    };
    // clang-format on
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdi::Surface s(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        gdi::Painter p(s);
        p.selectPen(gdi::Pen::solid(gdi::kBlack));
        p.selectBrush(gdi::Brush::solid(kRed));
        drawArrow(p, c.tailX, c.tailY, {static_cast<int>(c.tailX), static_cast<int>(c.tailY)},
                  c.angle, c.length, c.head);
        EXPECT_EQ(picture(s), c.expected);
    }
}

// The exact tail places the tip and the head; the tail pixel only starts the shaft.
TEST(DrawArrow, ExactTailPlacesTheHead) {
    gdi::Surface s(12, 3);
    gdi::Painter p(s);
    drawArrow(p, 1.4f, 1.0f, {3, 1}, 0, 6.2f, {0.0f, 0.0f, false});
    // Tip at 1.4 + 6.2 = 7.6, pixel 8: the shaft runs from the tail pixel 3 up to 7.
    EXPECT_EQ(picture(s), (Picture{"............", "...#####....", "............"}));
}

}  // namespace
}  // namespace quivera::test

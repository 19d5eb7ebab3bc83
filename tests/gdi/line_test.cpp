#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/painter.h"
#include "tests/gdi/pixel_picture.h"

// moveTo / lineTo: the end pixel rule, dash patterns, the 2-pixel pen, clipping
// and the inverting raster operation.
namespace gdi {
namespace {

using testing::changedPixels;
using testing::kRed;
using testing::patterned;
using testing::Picture;
using testing::picture;

using PixelSet = std::set<std::pair<int, int>>;

PixelSet blackPixels(const Surface& s) {
    PixelSet set;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == kBlack) set.insert({x, y});
    return set;
}

struct LineCase {
    Point end;
    PixelSet pixels;  // every pixel of the line from (5, 5)
};

TEST(LineTo, SetsTheStartPixelButNotTheEndInEveryOctant) {
    const LineCase cases[] = {
        {{9, 7},
         {{5, 5}, {6, 5}, {7, 6}, {8, 6}}},  // x-major, down-right: halves stay towards the start
        {{7, 9}, {{5, 5}, {5, 6}, {6, 7}, {6, 8}}},
        {{3, 9}, {{5, 5}, {5, 6}, {4, 7}, {4, 8}}},
        {{1, 7}, {{5, 5}, {4, 5}, {3, 6}, {2, 6}}},
        {{1, 3}, {{5, 5}, {4, 5}, {3, 4}, {2, 4}}},
        {{3, 1}, {{5, 5}, {5, 4}, {4, 3}, {4, 2}}},
        {{7, 1}, {{5, 5}, {5, 4}, {6, 3}, {6, 2}}},
        {{9, 3}, {{5, 5}, {6, 5}, {7, 4}, {8, 4}}},
        {{9, 5}, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        {{5, 1}, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
        {{8, 8}, {{5, 5}, {6, 6}, {7, 7}}},
        {{2, 8}, {{5, 5}, {4, 6}, {3, 7}}},
        {{10, 6}, {{5, 5}, {6, 5}, {7, 5}, {8, 6}, {9, 6}}},  // 0.4, 0.6 round to 0 and 1
        {{5, 5}, {}},                                         // zero length: nothing
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.end.x) + "," + std::to_string(c.end.y));
        Surface s(11, 11);
        Painter p(s);
        p.moveTo(5, 5);
        p.lineTo(c.end.x, c.end.y);
        EXPECT_EQ(blackPixels(s), c.pixels);
        EXPECT_EQ(p.currentPosition(), c.end);
    }
}

// Cross-check against the ideal line: one pixel per step of the major axis,
// each within half a pixel of the exact line, the end never set.
TEST(LineTo, RandomLinesFollowTheExactLine) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 39);
    for (int n = 0; n < 300; ++n) {
        const Point a{coordinate(random), coordinate(random) % 30};
        const Point b{coordinate(random), coordinate(random) % 30};
        Surface s(40, 30);
        Painter p(s);
        p.moveTo(a.x, a.y);
        p.lineTo(b.x, b.y);
        const PixelSet pixels = blackPixels(s);
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        ASSERT_EQ(static_cast<int>(pixels.size()), steps);
        if (steps == 0) continue;
        EXPECT_TRUE(pixels.count({a.x, a.y}));
        EXPECT_FALSE(pixels.count({b.x, b.y}));
        for (const auto& [x, y] : pixels) {
            // Distance along the minor axis from the exact line.
            const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
            const double t = xMajor ? double(x - a.x) / (b.x - a.x) : double(y - a.y) / (b.y - a.y);
            const double minorExact = xMajor ? a.y + t * (b.y - a.y) : a.x + t * (b.x - a.x);
            EXPECT_LE(std::abs((xMajor ? y : x) - minorExact), 0.5)
                << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
    }
}

TEST(LineTo, ClippedLineHasTheSamePixelsAsTheWholeLine) {
    // The line drawn on a 60 x 60 surface, shifted by 20, seen through a 20 x 20 window.
    const Point a{-17, 4}, b{35, 23};
    Surface whole(60, 60);
    Painter wp(whole);
    wp.moveTo(a.x + 20, a.y + 20);
    wp.lineTo(b.x + 20, b.y + 20);
    Surface small(20, 20);
    Painter sp(small);
    sp.moveTo(a.x, a.y);
    sp.lineTo(b.x, b.y);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(small.pixel(x, y), whole.pixel(x + 20, y + 20)) << x << "," << y;

    // Far-away end points are clipped without walking every step.
    Surface s(10, 10);
    Painter p(s);
    p.moveTo(-1000000000, -1000000000);
    p.lineTo(1000000000, 1000000000);
    PixelSet diagonal;
    for (int i = 0; i < 10; ++i) diagonal.insert({i, i});
    EXPECT_EQ(blackPixels(s), diagonal);
}

struct StyleCase {
    PenStyle style;
    BackgroundMode mode;
    const char* row;  // 30 pixels from x = 0, background colour red
};

TEST(LineTo, StyledPensPaintTheirGapsOnlyInOpaqueMode) {
    const StyleCase cases[] = {
        {PenStyle::Dash, BackgroundMode::Opaque, "##################rrrrrr######"},
        {PenStyle::Dash, BackgroundMode::Transparent, "##################......######"},
        {PenStyle::Dot, BackgroundMode::Opaque, "###rrr###rrr###rrr###rrr###rrr"},
        {PenStyle::Dot, BackgroundMode::Transparent, "###...###...###...###...###..."},
        {PenStyle::DashDot, BackgroundMode::Opaque, "#########rrrrrr###rrrrrr######"},
        {PenStyle::DashDot, BackgroundMode::Transparent, "#########......###......######"},
        {PenStyle::Solid, BackgroundMode::Opaque, "##############################"},
        {PenStyle::Null, BackgroundMode::Opaque, ".............................."},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.row);
        Surface s(31, 1);
        Painter p(s);
        p.selectPen({c.style, 1, kBlack});
        p.setBackgroundColor(kRed);
        p.setBackgroundMode(c.mode);
        p.moveTo(0, 0);
        p.lineTo(30, 0);
        EXPECT_EQ(picture(s), (Picture{std::string(c.row) + "."}));
    }
}

TEST(LineTo, PatternRunsOnAcrossLineToAndRestartsAtMoveTo) {
    Surface s(30, 3);
    Painter p(s);
    p.selectPen({PenStyle::Dash, 1, kBlack});
    p.setBackgroundMode(BackgroundMode::Transparent);
    p.moveTo(0, 0);  // one path in two pieces: the pattern runs on
    p.lineTo(10, 0);
    p.lineTo(30, 0);
    p.moveTo(0, 1);  // a new path at x = 10: the pattern starts again
    p.lineTo(10, 1);
    p.moveTo(10, 1);
    p.lineTo(30, 1);
    p.moveTo(29, 2);  // drawn leftwards, the pattern starts at the right
    p.lineTo(29, 2);  // zero length: no step
    p.lineTo(0, 2);
    EXPECT_EQ(picture(s), (Picture{
                              "##################......######",
                              "############################..",
                              ".#####......##################",
                          }));
}

// Horizontal and vertical lines as the rules above state them, step by step: the pixel of
// step i is the start plus i along the line, the pattern position runs on from the path's
// start, gaps are painted in opaque mode, and only pixels inside the clip change.
TEST(LineTo, AxisLinesFollowThePatternStepByStep) {
    const std::string patterns[] = {"111111111111111111000000", "111000111000111000111000",
                                    "111111111000000111000000", "1"};
    const PenStyle styles[] = {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::Solid};
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-8, 30);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int n = 0; n < 400; ++n) {
        const int style = pick(random);
        const bool opaque = pick(random) < 2;
        const bool invert = pick(random) == 0;
        const Rect clip{coordinate(random) / 2, coordinate(random) / 2, 30 - pick(random),
                        20 - pick(random)};
        // A first piece in any direction sets where the pattern stands; the second is the
        // axis line under test.
        const Point a{coordinate(random), coordinate(random) % 20};
        const Point b{coordinate(random), coordinate(random) % 20};
        const Point c =
            pick(random) < 2 ? Point{coordinate(random), b.y} : Point{b.x, coordinate(random)};
        Surface s = patterned(30, 20);
        Surface expected = s;
        Surface reference = s;
        {
            Painter p(reference);
            p.selectPen({styles[style], 1, kRed});
            p.setBackgroundMode(opaque ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            p.setRasterOp(invert ? RasterOp::Invert : RasterOp::CopyPen);
            p.setClip(clip);
            p.moveTo(a.x, a.y);
            p.lineTo(b.x, b.y);
            expected = reference;  // the first piece alone
        }
        const int first = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        const int steps = std::max(std::abs(c.x - b.x), std::abs(c.y - b.y));
        const int dx = (c.x > b.x) - (c.x < b.x), dy = (c.y > b.y) - (c.y < b.y);
        for (int i = 0; i < steps; ++i) {
            const int x = b.x + i * dx, y = b.y + i * dy;
            if (!clip.intersected(expected.bounds()).contains(x, y)) continue;
            const std::string& pattern = patterns[style];
            const bool on = pattern[static_cast<std::size_t>(first + i) % pattern.size()] == '1';
            if (!on && !opaque) continue;
            const ColorWord colour = on ? kRed : kWhite;
            expected.setPixel(x, y, invert ? expected.pixel(x, y) ^ 0xFFFFFFu : colour);
        }
        Painter p(s);
        p.selectPen({styles[style], 1, kRed});
        p.setBackgroundMode(opaque ? BackgroundMode::Opaque : BackgroundMode::Transparent);
        p.setRasterOp(invert ? RasterOp::Invert : RasterOp::CopyPen);
        p.setClip(clip);
        p.moveTo(a.x, a.y);
        p.lineTo(b.x, b.y);
        p.lineTo(c.x, c.y);
        ASSERT_EQ(s, expected) << "case " << n;
    }
}

TEST(LineTo, TwoPixelPenStampsEachPixelRightAndDown) {
    Surface s(8, 7);
    Painter p(s);
    p.selectPen({PenStyle::Dash, 2, kBlack});  // wide pens are always solid
    p.moveTo(1, 0);
    p.lineTo(6, 0);
    p.moveTo(1, 3);
    p.lineTo(4, 6);
    EXPECT_EQ(picture(s), (Picture{
                              ".######.",
                              ".######.",
                              "........",
                              ".##.....",
                              ".###....",
                              "..###...",
                              "...##...",
                          }));
}

// Draws a set of lines of every kind with the inverting raster operation.
void invertedLines(Painter& p) {
    p.setRasterOp(RasterOp::Invert);
    p.setBackgroundMode(BackgroundMode::Opaque);
    p.selectPen({PenStyle::Dot, 1, kRed});
    p.moveTo(0, 0);
    p.lineTo(39, 17);
    p.selectPen(Pen::solid(kRed, 2));
    p.moveTo(3, 29);
    p.lineTo(30, 2);
    p.lineTo(35, 28);
    p.selectPen({PenStyle::DashDot, 1, kRed});
    p.setBackgroundMode(BackgroundMode::Transparent);
    p.moveTo(39, 0);
    p.lineTo(0, 29);
}

TEST(LineTo, InvertDrawnTwiceRestoresTheSurface) {
    const Surface original = patterned(40, 30);
    Surface s = original;
    Painter p(s);
    invertedLines(p);
    EXPECT_FALSE(changedPixels(original, s).empty());
    invertedLines(p);
    EXPECT_EQ(s, original);
}

TEST(LineTo, InvertTouchesEachPixelOnceAndPaintsOpaqueGapsToo) {
    // On white, inverting once must give exactly the black line of the copy
    // operation. A 2-pixel pen is exact within one line (its stamps overlap at joints).
    for (const int width : {1, 2}) {
        Surface copied(12, 12), inverted(12, 12);
        for (Surface* s : {&copied, &inverted}) {
            Painter p(*s);
            p.selectPen(Pen::solid(kBlack, width));
            if (s == &inverted) p.setRasterOp(RasterOp::Invert);
            p.moveTo(1, 1);
            p.lineTo(9, 4);
            if (width == 1) p.lineTo(2, 10);
        }
        EXPECT_EQ(picture(inverted), picture(copied)) << "width " << width;
    }
    // The inversion ignores colours, so an opaque dotted line inverts its gaps as well.
    Surface s(7, 1);
    Painter p(s);
    p.selectPen({PenStyle::Dot, 1, kRed});
    p.setRasterOp(RasterOp::Invert);
    p.moveTo(0, 0);
    p.lineTo(7, 0);
    EXPECT_EQ(picture(s), (Picture{"#######"}));
}

}  // namespace
}  // namespace gdi

namespace gdi {
namespace {

// The pixels of the line from a (set) to b (not set) that lie on a width x height surface,
// by the rule itself: step i of the major axis, the minor coordinate a's plus the integer
// nearest i * minor / major, an exact half rounded towards a (worked out in 128 bits).
PixelSet ruledPixels(Point a, Point b, int width, int height) {
    __extension__ typedef __int128 Wide;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = std::max(std::llabs(dx), std::llabs(dy));
    const long long minor = std::min(std::llabs(dx), std::llabs(dy));
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = xMajor ? a.x : a.y;
    const long long minorStart = xMajor ? a.y : a.x;
    const long long majorSize = xMajor ? width : height;
    // Only the steps whose major coordinate lies on the surface.
    long long first = majorSign > 0 ? -majorStart : majorStart - (majorSize - 1);
    long long last = majorSign > 0 ? majorSize - majorStart : majorStart + 1;
    first = std::max(first, 0LL);
    last = std::min(last, major);
    PixelSet pixels;
    for (long long i = first; i < last; ++i) {
        const Wide product = Wide{i} * minor;
        long long offset = static_cast<long long>(product / major);
        if (2 * (product % major) > major) ++offset;
        const long long mj = majorStart + majorSign * i;
        const long long mn = minorStart + minorSign * offset;
        const long long x = xMajor ? mj : mn;
        const long long y = xMajor ? mn : mj;
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
}

PixelSet changedSet(const Surface& before, const Surface& after) {
    PixelSet set;
    for (const Point p : changedPixels(before, after)) set.insert({p.x, p.y});
    return set;
}

// The walk of a solid cosmetic line with both ends inside the clip (no clipped range, no
// division) against the clipped walk of the same line, on many random lines of every
// direction and length: through any clip the clipped walk changes exactly the fast walk's
// pixels inside that clip, in copy and in invert mode, and both paint the rule's pixels.
// A clip that leaves out only the end pixel makes the clipped walk draw the whole line.
TEST(LineTo, TheFastWalkAndTheClippedWalkPaintTheSameRandomLines) {
    constexpr int kWidth = 64, kHeight = 48;
    const Surface background = patterned(kWidth, kHeight);
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> xs(0, kWidth - 1), ys(0, kHeight - 1), coin(0, 3);
    std::uniform_int_distribution<int> nearby(-3, 3);
    int clippedAtTheEnd = 0;
    for (int n = 0; n < 4000; ++n) {
        const Point a{xs(random), ys(random)};
        // Long lines, short ones (a few pixels, all octants) and axis lines.
        Point b{xs(random), ys(random)};
        if (coin(random) == 0) {
            b = {std::clamp(a.x + nearby(random), 0, kWidth - 1),
                 std::clamp(a.y + nearby(random), 0, kHeight - 1)};
        } else if (coin(random) == 0) {
            b.y = a.y;
        }
        const bool invert = coin(random) == 0;
        const ColorWord colour = coin(random) < 2 ? kBlack : kRed;
        const auto draw = [&](Surface& s, const Rect* clip) {
            Painter p(s);
            p.selectPen(Pen::solid(colour));
            if (invert) p.setRasterOp(RasterOp::Invert);
            if (clip != nullptr) p.setClip(*clip);
            p.moveTo(a.x, a.y);
            p.lineTo(b.x, b.y);
        };
        Surface fast = background;
        draw(fast, nullptr);
        const PixelSet ruled = ruledPixels(a, b, kWidth, kHeight);
        ASSERT_EQ(changedSet(background, fast), ruled)
            << a.x << "," << a.y << " to " << b.x << "," << b.y;
        for (const auto& [x, y] : ruled) {
            const ColorWord want = invert ? background.pixel(x, y) ^ 0x00FFFFFFu : colour;
            ASSERT_EQ(fast.pixel(x, y), want) << x << "," << y;
        }

        // A random clip (now and then empty), and the box of the line's own pixels, which
        // leaves its end pixel out whenever the line is not a single step.
        Rect box{kWidth, kHeight, 0, 0};
        for (const auto& [x, y] : ruled) {
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
        int x0 = xs(random), x1 = xs(random), y0 = ys(random), y1 = ys(random);
        const Rect randomClip{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + coin(random),
                              std::max(y0, y1) + coin(random)};
        for (const Rect& clip : {randomClip, box}) {
            Surface clipped = background;
            draw(clipped, &clip);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const bool in =
                        x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    ASSERT_EQ(clipped.pixel(x, y), in ? fast.pixel(x, y) : background.pixel(x, y))
                        << a.x << "," << a.y << " to " << b.x << "," << b.y << " at " << x << ","
                        << y;
                }
            }
        }
        if (!ruled.empty() &&
            !(b.x >= box.left && b.x < box.right && b.y >= box.top && b.y < box.bottom)) {
            ++clippedAtTheEnd;
        }
    }
    EXPECT_GT(clippedAtTheEnd, 2000);
}

// Lines whose ends lie far off the surface, up to the ends of the coordinate range, take only
// the clipped walk (with its 128-bit steps for lines of 2^30 pixels and more): the pixels on
// the surface are the rule's.
TEST(LineTo, FarLinesThroughTheSurfacePaintTheRulesPixels) {
    constexpr int kWidth = 40, kHeight = 30;
    std::mt19937 random(33);
    std::uniform_int_distribution<int> exponent(2, 30), onSurface(-5, 45);
    std::uniform_int_distribution<int> sign(0, 1);
    const auto far = [&] {
        const long long reach = (1LL << exponent(random)) + onSurface(random);
        const long long v = sign(random) ? reach : -reach;
        return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
    };
    int drawn = 0;
    for (int n = 0; n < 3000; ++n) {
        // One end near the surface, the other far away, or both far away.
        const Point a =
            sign(random) ? Point{onSurface(random), onSurface(random)} : Point{far(), far()};
        const Point b{far(), sign(random) ? onSurface(random) : far()};
        Surface s(kWidth, kHeight);
        Painter p(s);
        p.moveTo(a.x, a.y);
        p.lineTo(b.x, b.y);
        const PixelSet ruled = ruledPixels(a, b, kWidth, kHeight);
        ASSERT_EQ(blackPixels(s), ruled) << a.x << "," << a.y << " to " << b.x << "," << b.y;
        drawn += !ruled.empty();
    }
    EXPECT_GT(drawn, 200);
}

}  // namespace
}  // namespace gdi

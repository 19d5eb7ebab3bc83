/*
 * Draws text on small in-memory surfaces and judges the result by the pixels that changed. A copy
 * or an equal surface serves as the state before drawing, and changedBox turns the differences
 * into one rectangle to hold against the extent the painter measured. Rotated and aligned text is
 * compared with a plain drawing of the same string, so the glyph shapes themselves are not pinned.
 * Where the blank part of an opaque text box matters, the ground is patterned, because white on
 * white would not count as a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/painter.h"
#include "tests/gdi/pixel_picture.h"

// Text with the default font: measuring, drawing by the top-left corner,
// rotation, placing in a rectangle and clipping.
namespace gdi {
namespace {

using testing::changedPixels;
using testing::kBlue;
using testing::kRed;
using testing::patterned;

// The smallest rectangle holding every pixel that differs, empty if none.
Rect changedBox(const Surface& before, const Surface& after) {
    // Starts inside out so that the first pixel sets all four edges. Right and bottom are
    // exclusive: a single change at (3, 2) gives {3, 2, 4, 3}.
    Rect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const Point& p : changedPixels(before, after)) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x + 1);
        box.bottom = std::max(box.bottom, p.y + 1);
    }
    return box.isEmpty() ? Rect{} : box;
}

// An empty inner rectangle passes, so a caller that needs something drawn has to count ink as
// well.
bool within(const Rect& inner, const Rect& outer) {
    return inner.isEmpty() || inner.intersected(outer) == inner;
}

TEST(TextExtent, DefaultFontIsThirteenPixelsHighAndWidthSumsTheAdvances) {
    Surface s(1, 1);
    Painter p(s);
    EXPECT_EQ(p.textExtent("0.0000").height, 13);
    EXPECT_EQ(p.textExtent("").width, 0);
    EXPECT_EQ(p.textExtent("").height, 13);
    const int a = p.textExtent("a").width, b = p.textExtent("W").width;
    EXPECT_GT(a, 3);
    EXPECT_GT(b, a);
    // Widths add up without kerning: two of each letter measure exactly 2 * (a + b).
    EXPECT_EQ(p.textExtent("aWaW").width, 2 * (a + b));
    EXPECT_LT(p.textExtent("0.00").width, p.textExtent("0.0000").width);
    EXPECT_EQ(p.textExtent("\xC3\xA9").width, p.textExtent("e").width);  // UTF-8 e acute: one glyph
    // A lead byte without its continuation byte is measured as one replacement character.
    EXPECT_EQ(p.textExtent("\xC3").width,
              p.textExtent("\xEF\xBF\xBD").width);  // broken UTF-8: U+FFFD
    // The extent stays in the text's own axes when the font is turned: the height is still 13 and
    // does not swap with the width.
    p.selectFont(Font::rotated90(Font{}));
    EXPECT_EQ(p.textExtent("0.0000"), (Size{p.textExtent("0.0000").width, 13}));
    p.selectFont(Font{22, 0});
    EXPECT_GT(p.textExtent("0.0000").height, 20);
}

TEST(TextOut, OpaqueFillsItsBoxAndInksOnlyInsideIt) {
    Surface s(80, 30, kBlue);
    Painter p(s);
    const Size size = p.textExtent("Hg 1.25");
    p.textOut(7, 5, "Hg 1.25");
    // Half-open like changedBox's result, so its size equals the measured extent.
    const Rect box{7, 5, 7 + size.width, 5 + size.height};
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const ColorWord c = s.pixel(x, y);
            // Outside the box the blue ground must survive. Inside it an unfilled pixel would
            // still be blue, which fails the grey check below.
            if (!box.contains(x, y)) {
                EXPECT_EQ(c, kBlue) << x << "," << y;
            } else if (c != kWhite) {
                ++ink;
                EXPECT_TRUE(redOf(c) == greenOf(c) && greenOf(c) == blueOf(c))
                    << "grey ink at " << x << "," << y;
            }
        }
    // A box filled with plain white would pass the loop, so some ink is required too.
    EXPECT_GT(ink, 20);
}

TEST(TextOut, TransparentBlendsTheTextColourOverThePixels) {
    Surface s(60, 20);
    const Surface before = s;
    Painter p(s);
    p.setBackgroundMode(BackgroundMode::Transparent);
    p.setBackgroundColor(kBlue);  // unused in transparent mode
    p.setTextColor(kRed);
    p.textOut(3, 2, "Ax9");
    const Size size = p.textExtent("Ax9");
    EXPECT_TRUE(within(changedBox(before, s), {3, 2, 3 + size.width, 2 + size.height}));
    int strong = 0;
    for (const Point& q : changedPixels(before, s)) {
        const ColorWord c = s.pixel(q.x, q.y);  // between white and red
        // Blending from white to red leaves the red channel at 255 and lowers green and blue
        // together. Any blue background would break both checks.
        EXPECT_EQ(redOf(c), 255);
        EXPECT_EQ(greenOf(c), blueOf(c));
        // Counts the pixels that are more than half covered by ink.
        strong += greenOf(c) < 128;
    }
    EXPECT_GT(strong, 10);
}

TEST(TextOut, RotatedTextIsTheUnrotatedBoxTurnedCounterClockwise) {
    const std::string text = "-12.5000";
    Surface plain(80, 20);
    Painter pp(plain);
    pp.textOut(0, 0, text);
    const Size size = pp.textExtent(text);

    // The pattern lets changedBox see the blank margin of the opaque box; on white it would find
    // the ink alone.
    Surface turned = patterned(30, 80);
    const Surface before = turned;
    Painter tp(turned);
    tp.selectFont(Font::rotated90(Font{}));
    const int x = 9, y = 70;
    tp.textOut(x, y, text);
    // Box: columns x..x+h-1, rows y-w..y-1; reads from the bottom up.
    EXPECT_EQ(changedBox(before, turned), (Rect{x, y - size.width, x + size.height, y}));
    // Along the text is up the surface, down the glyph is to the right: (0, 0) lands on (9, 69),
    // one row above the corner's y of 70.
    for (int u = 0; u < size.width; ++u)
        for (int v = 0; v < size.height; ++v)
            ASSERT_EQ(turned.pixel(x + v, y - 1 - u), plain.pixel(u, v)) << u << "," << v;
}

TEST(TextOut, TextTurnedByAnyAngleIsTheUnturnedBoxTurnedAboutItsCorner) {
    const std::string text = "-12.5000";
    Surface plain(80, 20);
    Painter pp(plain);
    pp.textOut(0, 0, text);
    const Size size = pp.textExtent(text);
    const int x = 60, y = 60;
    // Half and three quarter turns map every pixel exactly: (u, v) goes to the pixel given.
    const struct {
        // In tenths of a degree, counter-clockwise when positive, so 1800 is a half turn.
        int escapement;
        // Gives the surface pixel that shows text pixel (u, v) when the corner is at (x, y).
        Point (*at)(int x, int y, int u, int v);
    } exact[] = {
        {1800,
         [](int x, int y, int u, int v) {
             // Both axes run backwards, and a pixel's far edge becomes its near one, hence the -1:
             // (0, 0) goes to (59, 59).
             return Point{x - 1 - u, y - 1 - v};
         }},
        {-900,
         [](int x, int y, int u, int v) {
             // Clockwise quarter turn: the text reads downwards, so just the v axis is reversed
             // and (0, 0) goes to (59, 60).
             return Point{x - 1 - v, y + u};
         }},
    };
    for (const auto& c : exact) {
        Surface turned = patterned(120, 120);
        Painter tp(turned);
        tp.selectFont(Font{Font::kDefaultPixelSize, c.escapement});
        tp.textOut(x, y, text);
        for (int u = 0; u < size.width; ++u)
            for (int v = 0; v < size.height; ++v) {
                const Point p = c.at(x, y, u, v);
                ASSERT_EQ(turned.pixel(p.x, p.y), plain.pixel(u, v)) << c.escapement;
            }
    }
    // Any other angle: only pixels whose centres fall in the turned box change, about as
    // much ink as unturned, and the same pixels every time.
    auto inkOf = [](ColorWord c) { return 255 - static_cast<int>(redOf(c)); };
    // Ink is summed as darkness, 255 for black and 0 for white, so that smoothed edge pixels count
    // by their share.
    int plainInk = 0;
    for (int u = 0; u < size.width; ++u)
        for (int v = 0; v < size.height; ++v) plainInk += inkOf(plain.pixel(u, v));
    for (int escapement : {450, -300, 1234}) {
        // Two surfaces drawn by separate painters must agree, so nothing may depend on earlier
        // drawing.
        Surface turned(120, 120), again(120, 120);
        for (Surface* s : {&turned, &again}) {
            Painter tp(*s);
            tp.setBackgroundMode(BackgroundMode::Transparent);
            tp.selectFont(Font{Font::kDefaultPixelSize, escapement});
            tp.textOut(x, y, text);
        }
        EXPECT_EQ(turned, again);
        const double a = escapement * 3.14159265358979 / 1800;
        int ink = 0;
        for (const Point& p : changedPixels(Surface(120, 120), turned)) {
            // Measured from the text's corner to the pixel's centre.
            const double X = p.x + 0.5 - x, Y = p.y + 0.5 - y;
            // Turns the point back into text axes with y pointing down. At 90 degrees this is u =
            // -Y, v = X, so a centre at (0.5, -0.5) returns to (0.5, 0.5).
            const double u = X * std::cos(a) - Y * std::sin(a);
            const double v = X * std::sin(a) + Y * std::cos(a);
            // The 0.01 allows for floating-point rounding at the edges.
            EXPECT_TRUE(u > -0.01 && u < size.width + 0.01 && v > -0.01 && v < size.height + 0.01)
                << escapement << " at " << p.x << "," << p.y;
            ink += inkOf(turned.pixel(p.x, p.y));
        }
        EXPECT_GT(ink, plainInk * 9 / 10) << escapement;
        EXPECT_LT(ink, plainInk * 11 / 10) << escapement;
    }
}

TEST(DrawText, CentresASingleLineInItsRectangle) {
    const std::string text = "No document loaded";
    const Rect r{10, 10, 190, 60};
    Surface centred(200, 70), expected(200, 70);
    Painter cp(centred);
    cp.setBackgroundMode(BackgroundMode::Transparent);
    cp.drawText(text, r, kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    Painter ep(expected);
    ep.setBackgroundMode(BackgroundMode::Transparent);
    const Size size = ep.textExtent(text);
    // The halves are rounded down: with a 13 pixel line in 50 rows, (50 - 13) / 2 is 18 and the
    // text starts at row 28.
    ep.textOut(r.left + (r.width() - size.width) / 2, r.top + (r.height() - size.height) / 2, text);
    EXPECT_EQ(centred, expected);
    // Two blank surfaces would be equal as well, so something must have been drawn.
    EXPECT_FALSE(changedPixels(Surface(200, 70), centred).empty());

    // Left and top: the same as drawing by the rectangle's top-left corner.
    Surface left(200, 70), byCorner(200, 70);
    Painter lp(left);
    lp.drawText(text, r, kTextLeft | kTextTop);
    Painter bp(byCorner);
    bp.textOut(r.left, r.top, text);
    EXPECT_EQ(left, byCorner);
}

TEST(DrawText, ClipsToItsRectangleUnlessNoClip) {
    const std::string text = "12345.67";
    const Rect r{5, 4, 25, 12};  // narrower and lower than the text
    const Surface before = patterned(60, 20);
    Surface clipped = before, free = before;
    Painter cp(clipped);
    cp.drawText(text, r, 0);
    // The opaque box is larger than the rectangle both ways, so clipping leaves exactly the
    // rectangle changed.
    EXPECT_EQ(changedBox(before, clipped), r);
    EXPECT_EQ(cp.clipBox(), clipped.bounds());  // the painter's own clip is back

    Painter fp(free);
    // The same corner, but the text box now runs past the rectangle to its full measured size.
    fp.drawText(text, r, kTextNoClip);
    const Size size = fp.textExtent(text);
    EXPECT_EQ(changedBox(before, free), (Rect{5, 4, 5 + size.width, 4 + size.height}));
}

TEST(DrawText, HonoursThePainterClipAndBreaksLinesWithoutSingleLine) {
    const Surface before = patterned(60, 40);
    Surface s = before;
    Painter p(s);
    // The clip ends at column 12, while four W of at least 5 pixels from column 2 would reach
    // column 22 or beyond.
    p.setClip({0, 0, 12, 40});
    p.textOut(2, 2, "WWWW");
    EXPECT_TRUE(within(changedBox(before, s), {0, 0, 12, 40}));

    Surface lines = before;
    Painter lp(lines);
    lp.drawText("ab\ncd", {0, 0, 60, 40}, kTextNoClip);
    EXPECT_EQ(changedBox(before, lines).bottom, 26);  // two lines of 13
    Surface single = before;
    Painter sp(single);
    // With the single-line flag the newline starts no second row, so the box ends at 13 and not at
    // 26.
    sp.drawText("ab\ncd", {0, 0, 60, 40}, kTextSingleLine | kTextNoClip);
    EXPECT_EQ(changedBox(before, single).bottom, 13);
}

}  // namespace
}  // namespace gdi

/*
 * Draws through a Painter on surfaces of a few pixels and compares what comes out with attributes,
 * character pictures or a pixel-by-pixel reference. A painter keeps its own drawing state while
 * the pixels land in the surface it was built on, so the tests draw through the painter and read
 * the surface. Rectangles are half-open: left and top belong to them, right and bottom do not.
 * Order matters in the state tests, because each select or set call hands back the value that the
 * previous call left behind.
 */
#include "platform/gdi/painter.h"

#include <gtest/gtest.h>

#include "tests/gdi/pixel_picture.h"

// Painter state, clip rectangle, solid fills and block copies.
namespace gdi {
namespace {

using testing::kBlue;
using testing::kGrey;
using testing::kRed;
using testing::Picture;
using testing::picture;

// Each channel a + (b - a) * t, plus 0.5, truncated; the ends are the colours themselves.
TEST(ColourMix, RoundsEachChannelHalfUp) {
    const ColorWord a = rgb(0, 100, 255);
    const ColorWord b = rgb(255, 0, 10);
    EXPECT_EQ(mix(a, b, 0.0), a);
    EXPECT_EQ(mix(a, b, 1.0), b);
    // Red is 0 + 127.5 + 0.5 = 128, green 100 - 50 + 0.5 = 50.5, cut to 50, and blue 255 - 122.5 +
    // 0.5 = 133. Green and blue fall from a to b, so this also covers a negative difference.
    EXPECT_EQ(mix(a, b, 0.5), rgb(128, 50, 133));
    EXPECT_EQ(mix(a, b, 0.25), rgb(64, 75, 194));
}

TEST(PainterState, StartsAsDocumentedAndSelectingReturnsThePrevious) {
    Surface s(4, 4);
    Painter p(s);
    EXPECT_EQ(p.pen(), Pen::solid(kBlack));
    EXPECT_EQ(p.brush(), Brush::stockWhite());
    EXPECT_EQ(p.font(), Font::defaultFont());
    EXPECT_EQ(p.textColor(), kBlack);
    EXPECT_EQ(p.backgroundColor(), kWhite);
    EXPECT_EQ(p.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_EQ(p.rasterOp(), RasterOp::CopyPen);
    EXPECT_EQ(p.clipBox(), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(p.currentPosition(), (Point{0, 0}));

    // From here on each call must return what the one before it selected, so these lines cannot be
    // reordered: the null pen set here is the expected result of the next selectPen.
    EXPECT_EQ(p.selectPen(Pen::null()), Pen::solid(kBlack));
    EXPECT_EQ(p.selectPen(Pen::solid(kRed, 2)), Pen::null());
    EXPECT_EQ(p.selectBrush(Brush::hollow()), Brush::stockWhite());
    EXPECT_EQ(p.selectBrush(Brush::stockGrey()), Brush::hollow());
    EXPECT_EQ(p.brush().color, kGrey);
    EXPECT_EQ(p.selectFont(Font::rotated90(Font{})), Font::defaultFont());
    EXPECT_EQ(p.setTextColor(kRed), kBlack);
    EXPECT_EQ(p.setBackgroundColor(kBlue), kWhite);
    EXPECT_EQ(p.setBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    EXPECT_EQ(p.setRasterOp(RasterOp::Invert), RasterOp::CopyPen);
    EXPECT_EQ(p.textColor(), kRed);
    EXPECT_EQ(p.backgroundColor(), kBlue);
}

// A saver puts every drawing attribute back when its scope ends, also when the drawing in
// between throws, and leaves the clip, the origin and the current position alone.
TEST(PainterState, SavedAttributesComeBackAtTheEndOfTheScope) {
    Surface s(8, 8);
    Painter p(s);
    // Pen, brush and text colour start away from their defaults, so a saver that merely reset the
    // painter to its defaults would fail the comparison afterwards.
    p.selectPen({PenStyle::Dash, 2, kRed});
    p.selectBrush(Brush::solid(kBlue));
    p.setTextColor(kGrey);
    auto changeEverything = [](Painter& q) {
        q.selectPen(Pen::null());
        q.selectBrush(Brush::hollow());
        q.selectFont(Font::rotated90(Font::defaultFont()));
        q.setTextColor(kRed);
        q.setBackgroundColor(kBlue);
        q.setBackgroundMode(BackgroundMode::Transparent);
        q.setRasterOp(RasterOp::Invert);
        // Clip, origin and position are changed as well, since the test also checks that these
        // three survive the end of the scope.
        q.setClip({1, 1, 3, 3});
        q.setOrigin({2, 2});
        q.moveTo(1, 1);
    };
    auto expectAsBefore = [](const Painter& q) {
        EXPECT_EQ(q.pen(), (Pen{PenStyle::Dash, 2, kRed}));
        EXPECT_EQ(q.brush(), Brush::solid(kBlue));
        EXPECT_EQ(q.font(), Font::defaultFont());
        EXPECT_EQ(q.textColor(), kGrey);
        EXPECT_EQ(q.backgroundColor(), kWhite);
        EXPECT_EQ(q.backgroundMode(), BackgroundMode::Opaque);
        EXPECT_EQ(q.rasterOp(), RasterOp::CopyPen);
    };
    {
        const SavedAttributes saved(p);
        changeEverything(p);
    }
    expectAsBefore(p);
    // The clip reads back as {1, 1, 3, 3} although the origin moved to (2, 2) after it was set,
    // and the position reads back as given to moveTo, without the origin added.
    EXPECT_EQ(p.clipBox(), (Rect{1, 1, 3, 3}));
    EXPECT_EQ(p.origin(), (Point{2, 2}));
    EXPECT_EQ(p.currentPosition(), (Point{1, 1}));

    // The saver leaves clip and origin changed, so they are reset by hand before the second round.
    p.clearClip();
    p.setOrigin({0, 0});
    try {
        const SavedAttributes saved(p);
        changeEverything(p);
        // Unwinding destroys the saver before the handler is entered, so the attributes are
        // already back when the catch block runs.
        throw 1;
    } catch (int) {
    }
    expectAsBefore(p);
}

TEST(PainterClip, SetIntersectAndClearStayWithinTheSurface) {
    Surface s(10, 10);
    Painter p(s);
    // The request is cut to the 10 x 10 surface: left -5 becomes 0 and bottom 40 becomes 10. The
    // next intersection takes the larger left and top and the smaller right and bottom, which
    // gives {3, 2, 6, 5}.
    p.setClip({-5, 2, 6, 40});
    EXPECT_EQ(p.clipBox(), (Rect{0, 2, 6, 10}));
    p.intersectClip({3, 0, 8, 5});
    EXPECT_EQ(p.clipBox(), (Rect{3, 2, 6, 5}));
    p.intersectClip({7, 7, 9, 9});  // disjoint: nothing may be drawn any more
    EXPECT_TRUE(p.clipBox().isEmpty());
    p.fillSolidRect({0, 0, 10, 10}, kBlack);
    // Equality with a new surface of the same size shows that the fill over the whole area changed
    // no pixel.
    EXPECT_EQ(s, Surface(10, 10));
    p.clearClip();
    EXPECT_EQ(p.clipBox(), (Rect{0, 0, 10, 10}));
}

TEST(PainterFill, SetPixelFillSolidRectAndPatBltHonourTheClip) {
    Surface s(8, 6);
    Painter p(s);
    // Columns 1 to 5 and rows 1 to 4 can be painted. The red fill from (4, 3) therefore keeps
    // columns 4 and 5 of rows 3 and 4, and the blue one keeps rows 1 and 2 of its columns 2 and 3.
    p.setClip({1, 1, 6, 5});
    p.setPixel(0, 0, kBlack);  // outside the clip
    p.setPixel(1, 1, kBlack);
    p.setPixel(99, -3, kBlack);  // outside the surface
    p.fillSolidRect({4, 3, 20, 20}, kRed);
    p.selectBrush(Brush::solid(kBlue));
    p.patBlt({2, -4, 4, 3});
    p.selectBrush(Brush::hollow());
    p.patBlt({0, 0, 8, 6});                 // a hollow brush paints nothing
    p.fillSolidRect({3, 2, 3, 9}, kBlack);  // empty
    EXPECT_EQ(picture(s), (Picture{
                              "........",
                              ".#bb....",
                              "..bb....",
                              "....rr..",
                              "....rr..",
                              "........",
                          }));
}

// The origin moves every primitive's points; the clip stays in surface pixels.
TEST(PainterOrigin, MovesThePrimitivesButNotTheClip) {
    Surface s(8, 6, kWhite);
    Painter p(s);
    EXPECT_EQ(p.setOrigin({3, 1}), (Point{0, 0}));
    EXPECT_EQ(p.origin(), (Point{3, 1}));
    p.setPixel(0, 0, kRed);
    // With the origin at (3, 1) the line runs from pixel (3, 3) towards (6, 3) and leaves out its
    // end point, so columns 3, 4 and 5 turn black. The position stays in the painter's own
    // coordinates.
    p.moveTo(0, 2);
    p.lineTo(3, 2);
    EXPECT_EQ(p.currentPosition(), (Point{3, 2}));
    p.fillSolidRect({-3, 4, -1, 5}, kBlue);
    // The rectangle covers pixels {2, 4, 5, 6}, which just fits this clip. Had the origin moved
    // the clip too, it would begin at column 3 and column 2 would stay white.
    p.setClip({0, 0, 5, 6});
    p.rectangle({-1, 3, 2, 5});
    // The corners land on (7, 1), (7, 3) and (9, 1), so only the edge in column 7 is on the
    // surface.
    const Point triangle[] = {{4, 0}, {4, 2}, {6, 0}};
    p.setClip({0, 0, 8, 6});
    p.polygon(triangle);
    EXPECT_EQ(picture(s), (Picture{
                              "........",
                              "...r...#",
                              ".......#",
                              "...###.#",
                              "..###...",
                              "bb###...",
                          }));
    p.setOrigin({});
    p.moveTo(7, 0);
    p.lineTo(7, 1);
    EXPECT_EQ(s.pixel(7, 0), kBlack);  // (7, 0) itself: the origin is back at the corner
}

TEST(PainterFill, PatBltIgnoresTheRasterOperation) {
    Surface s(3, 1);
    Painter p(s);
    p.setRasterOp(RasterOp::Invert);
    p.selectBrush(Brush::stockGrey());
    p.patBlt({0, 0, 2, 1});
    EXPECT_EQ(picture(s), (Picture{"gg."}));
}

// Source: a 4 x 3 block whose pixels all differ.
Surface numbered() {
    // The values run from 100 to 123, one for each pixel, so a pixel copied from the wrong place
    // shows up as a wrong number.
    Surface src(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel(x, y, static_cast<ColorWord>(100 + 10 * y + x));
    return src;
}

// One block copy: target corner, size, source corner, and the clip set on the target beforehand.
struct BlitCase {
    const char* name;
    int dx, dy, w, h, sx, sy;
    Rect clip;
};

// Reference: target (dx + i, dy + j) = source (sx + i, sy + j) wherever both
// pixels exist and the target pixel is inside the clip; everything else stays white.
TEST(PainterBlit, CopiesTheBlockAtAnOffsetSkippingWhatLiesOutside) {
    // In "source runs out" only source columns 1 to 3 and rows 1 to 2 exist, so the 9 x 9 request
    // fills target columns 3 to 5 and rows 2 to 3. In "huge sizes" the two offsets cancel out, so
    // target (x, y) takes source (x, y).
    const BlitCase cases[] = {
        {"whole", 1, 1, 4, 3, 0, 0, {0, 0, 6, 5}},
        {"part of the source", 0, 0, 2, 2, 2, 1, {0, 0, 6, 5}},
        {"source runs out", 3, 2, 9, 9, 1, 1, {0, 0, 6, 5}},
        {"negative source", 0, 0, 4, 3, -2, -1, {0, 0, 6, 5}},
        {"target runs out", 4, 3, 4, 3, 0, 0, {0, 0, 6, 5}},
        {"negative target", -2, -1, 4, 3, 0, 0, {0, 0, 6, 5}},
        {"clipped", 0, 0, 4, 3, 0, 0, {1, 1, 3, 5}},
        {"entirely outside", 7, 0, 4, 3, 0, 0, {0, 0, 6, 5}},
        {"huge sizes",
         -2000000000,
         -2000000000,
         2100000000,
         2100000000,
         -2000000000,
         -2000000000,
         {0, 0, 6, 5}},
    };
    const Surface src = numbered();
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(6, 5);
        Painter p(s);
        p.setClip(c.clip);
        p.blit(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // The reference works backwards from the target pixel to its place in the block
                // and then in the source. It counts in long long, so the offsets near two thousand
                // million cannot overflow.
                const long long i = static_cast<long long>(x) - c.dx;
                const long long j = static_cast<long long>(y) - c.dy;
                const long long sx = c.sx + i;
                const long long sy = c.sy + j;
                const bool copied = i >= 0 && i < c.w && j >= 0 && j < c.h && sx >= 0 && sx < 4 &&
                                    sy >= 0 && sy < 3 && c.clip.contains(x, y);
                const ColorWord expected =
                    copied ? src.pixel(static_cast<int>(sx), static_cast<int>(sy)) : kWhite;
                EXPECT_EQ(s.pixel(x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST(PainterBlit, OverlappingCopyWithinOneSurfaceMovesTheOriginalPixels) {
    // The shifts point in different directions, because a copy that runs in one fixed order
    // overwrites source pixels before reading them for some directions only.
    for (const Point shift : {Point{1, 1}, Point{-1, -1}, Point{2, 0}, Point{0, -2}}) {
        Surface s = numbered();
        const Surface original = s;
        Painter p(s);
        p.blit(shift.x, shift.y, 4, 3, s, 0, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // A pixel whose source lies off the surface reads as kInvalidColor and must keep
                // its old value. For shift (1, 1), pixel (0, 0) stays 100 while (1, 1) becomes
                // 100.
                const ColorWord moved = original.pixel(x - shift.x, y - shift.y);
                const ColorWord expected =
                    moved == Surface::kInvalidColor ? original.pixel(x, y) : moved;
                EXPECT_EQ(s.pixel(x, y), expected)
                    << shift.x << "," << shift.y << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace gdi

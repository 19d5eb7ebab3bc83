/*
 * Checks which pixels the painter's shapes touch, in three ways: against hand-drawn pictures,
 * against properties such as symmetry or Invert undoing itself, and against a separate calculation
 * of the fill rule. Table cases pass through one helper that sizes the surface from the expected
 * picture. The Invert tests rely on a second touch restoring a pixel, so a pixel drawn twice
 * within one shape shows up as an error. Random polygons use fixed generator seeds, and a failing
 * check reports the seed or trial with the pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <vector>

#include "platform/gdi/painter.h"
#include "tests/gdi/pixel_picture.h"

// Rectangles, ellipses and polygons: which pixels the outline and the fill take.
namespace gdi {
namespace {

using testing::changedPixels;
using testing::kRed;
using testing::patterned;
using testing::Picture;
using testing::picture;

// The picture also sets the surface size, so its rows must have equal length and there must be at
// least one. r may reach past the surface or be empty.
struct ShapeCase {
    const char* name;
    Pen pen;
    Brush brush;
    Rect r;
    Picture expected;
};

// Each case drawn by `shape` on a white surface the size of its picture, with a red background
// colour.
void expectPictures(std::span<const ShapeCase> cases, void (Painter::*shape)(const Rect&)) {
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        Painter p(s);
        p.selectPen(c.pen);
        p.selectBrush(c.brush);
        // In the default opaque mode the gaps of a dashed pen take the background colour, so red
        // makes them visible as 'r' against the white surface.
        p.setBackgroundColor(kRed);
        (p.*shape)(c.r);
        EXPECT_EQ(picture(s), c.expected);
    }
}

TEST(Rectangle, OutlineAndFillFollowTheEdgeRules) {
    // Right and bottom are excluded: {1, 1, 7, 6} puts the outline on columns 1 and 6 and rows 1
    // and 5. Without a pen the fill ends one pixel earlier, at column 5 and row 4. Boxes one or
    // two pixels thick are all outline, with no room for the brush.
    const Pen black = Pen::solid(kBlack);
    // In the dashed case, the outline is one run of 30 pixels. The first 18 are black: ten along
    // the top, six down the right side and two on the bottom row, at columns 8 and 7. The next
    // six, columns 6 to 1, are the gap, and the dash starts again at column 0 and goes up the left
    // side.
    const Brush red = Brush::solid(kRed);
    // clang-format off
    const ShapeCase cases[] = {
        {"pen and brush", black, red, {1, 1, 7, 6}, {
            "..........",
            ".######...",
            ".#rrrr#...",
            ".#rrrr#...",
            ".#rrrr#...",
            ".######...",
            ".........."}},
        {"null pen", Pen::null(), red, {1, 1, 7, 6}, {
            "..........",
            ".rrrrr....",
            ".rrrrr....",
            ".rrrrr....",
            ".rrrrr....",
            "..........",
            ".........."}},
        {"hollow brush", black, Brush::hollow(), {1, 1, 7, 6}, {
            "..........",
            ".######...",
            ".#....#...",
            ".#....#...",
            ".#....#...",
            ".######...",
            ".........."}},
        {"one column", black, red, {2, 1, 3, 5}, {
            "..........",
            "..#.......",
            "..#.......",
            "..#.......",
            "..#.......",
            "..........",
            ".........."}},
        {"one row", black, red, {1, 2, 7, 3}, {
            "..........",
            "..........",
            ".######...",
            "..........",
            "..........",
            "..........",
            ".........."}},
        {"two by two", black, red, {1, 1, 3, 3}, {
            "..........",
            ".##.......",
            ".##.......",
            "..........",
            "..........",
            "..........",
            ".........."}},
        {"dashed from the top-left corner clockwise", {PenStyle::Dash, 1, kBlack}, Brush::hollow(),
         {0, 0, 10, 7}, {
            "##########",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#rrrrrr###"}},
        {"inverted", black, red, {7, 6, 1, 1}, Picture(7, "..........")},
        {"empty", black, red, {3, 3, 3, 6}, Picture(7, "..........")},
        {"clipped at the surface", black, red, {-2, 4, 12, 12}, {
            "..........",
            "..........",
            "..........",
            "..........",
            "##########",
            "rrrrrrrrrr",
            "rrrrrrrrrr"}},
    };
    // clang-format on
    expectPictures(cases, &Painter::rectangle);
}

// Draws the rubber band of a zoom drag and filled rectangles with Invert.
void invertedRectangles(Painter& p, const Rect& r) {
    // The function sets the operation, pens and brushes afresh, so a second call on the same
    // painter draws exactly the same pixels although the first call left other tools selected.
    p.setRasterOp(RasterOp::Invert);
    p.selectBrush(Brush::hollow());
    p.selectPen({PenStyle::Dot, 1, kBlack});
    p.rectangle(r);
    p.selectBrush(Brush::stockGrey());
    p.selectPen(Pen::solid(kRed));
    // For a narrow r such as {5, 5, 6, 25} this becomes {8, 7, 5, 21}, whose left edge lies beyond
    // its right edge, so nothing is drawn.
    p.rectangle({r.left + 3, r.top + 2, r.right - 1, r.bottom - 4});
    p.selectPen(Pen::null());
    p.rectangle({r.left + 1, r.top + 1, r.left + 3, r.bottom});
}

TEST(Rectangle, InvertDrawnTwiceRestoresTheSurface) {
    for (const Rect& r :
         {Rect{2, 3, 30, 20}, Rect{5, 5, 6, 25}, Rect{0, 0, 40, 30}, Rect{-5, 10, 12, 40}}) {
        const Surface original = patterned(40, 30);
        Surface s = original;
        Painter p(s);
        invertedRectangles(p, r);
        // Without this check, a painter that drew nothing at all would pass the comparison after
        // the second round.
        EXPECT_FALSE(changedPixels(original, s).empty());
        invertedRectangles(p, r);
        EXPECT_EQ(s, original);
    }
}

TEST(Rectangle, InvertTouchesEveryOutlineAndFillPixelOnce) {
    // Inverted once on white, each touched pixel turns black exactly once.
    for (const Rect& r : {Rect{1, 1, 8, 6}, Rect{1, 1, 2, 6}, Rect{1, 1, 8, 2}, Rect{1, 1, 2, 2}}) {
        // The copied surface shows the full box in black. On the inverted one a pixel touched
        // twice would be white again, which matters most for the boxes of one column, one row or
        // one pixel, where opposite sides of the outline coincide.
        Surface copied(10, 7), inverted(10, 7);
        Painter c(copied);
        c.selectBrush(Brush::solid(kBlack));
        c.rectangle(r);
        Painter i(inverted);
        i.selectBrush(Brush::stockGrey());
        i.setRasterOp(RasterOp::Invert);
        i.rectangle(r);
        EXPECT_EQ(picture(inverted), picture(copied));
    }
}

TEST(Ellipse, FiveByFiveBoxGivesTheDiscCentredOnItsMiddle) {
    Surface s(11, 9);
    Painter p(s);
    p.selectBrush(Brush::solid(kRed));
    const int x = 5, y = 4;
    // The excluded right and bottom edges need x + 3 and y + 3: the box covers columns 3 to 7 and
    // rows 2 to 6, with (5, 4) in the middle.
    p.ellipse({x - 2, y - 2, x + 3, y + 3});
    EXPECT_EQ(picture(s), (Picture{
                              "...........",
                              "...........",
                              "....###....",
                              "...#rrr#...",
                              "...#rrr#...",
                              "...#rrr#...",
                              "....###....",
                              "...........",
                              "...........",
                          }));
}

// With a null pen the 5 by 5 box {1, 1, 6, 6} holds a 4 by 4 shape. A wider pen grows inwards: in
// the 11 by 7 box both pen pixels of the middle row lie at columns 0 and 1, and again at 9 and 10,
// so the box is never exceeded.
TEST(Ellipse, PenWidthNullPenAndHollowBrush) {
    // clang-format off
    const ShapeCase cases[] = {
        {"null pen: the box loses its last row and column", Pen::null(), Brush::solid(kRed),
         {1, 1, 6, 6}, {
            "...........",
            "..rr.......",
            ".rrrr......",
            ".rrrr......",
            "..rr.......",
            "...........",
            "..........."}},
        {"hollow brush", Pen::solid(kBlack), Brush::hollow(), {0, 0, 7, 5}, {
            ".#####.....",
            "#.....#....",
            "#.....#....",
            "#.....#....",
            ".#####.....",
            "...........",
            "..........."}},
        {"two-pixel pen", Pen::solid(kBlack, 2), Brush::solid(kRed), {0, 0, 11, 7}, {
            "...#####...",
            ".#########.",
            "###rrrrr###",
            "##rrrrrrr##",
            "###rrrrr###",
            ".#########.",
            "...#####..."}},
        {"one column", Pen::solid(kBlack), Brush::solid(kRed), {4, 1, 5, 6}, {
            "...........",
            "....#......",
            "....#......",
            "....#......",
            "....#......",
            "....#......",
            "..........."}},
        {"empty", Pen::solid(kBlack), Brush::solid(kRed), {4, 1, 4, 6}, Picture(7, "...........")},
    };
    // clang-format on
    expectPictures(cases, &Painter::ellipse);
}

// For boxes of every parity: the shape fills its box exactly, is symmetric
// about both centre lines, and the pen takes exactly the pixels next to the outside.
TEST(Ellipse, IsSymmetricFillsItsBoxAndOutlinesItsBorder) {
    for (const Rect& r :
         {Rect{2, 3, 31, 20}, Rect{1, 1, 39, 29}, Rect{5, 2, 13, 28}, Rect{0, 0, 3, 9}}) {
        Surface s(40, 30);
        Painter p(s);
        p.selectBrush(Brush::solid(kRed));
        p.ellipse(r);
        // A position off the surface gives neither colour and counts as outside, so a box touching
        // column 0 or row 0 still has a border there.
        auto inShape = [&](int x, int y) {
            return s.pixel(x, y) == kBlack || s.pixel(x, y) == kRed;
        };
        // The starting values lie beyond the surface, so the first shape pixel replaces them. If
        // nothing is drawn they stay and the box comparison at the end fails.
        int left = 99, right = -1, top = 99, bottom = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                if (!inShape(x, y)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                // The mirror column is left + right - 1 - x because right is excluded: for the box
                // {2, 3, 31, 20}, column 2 pairs with 32 - 2 = 30, the last column.
                EXPECT_EQ(s.pixel(x, y), s.pixel(r.left + r.right - 1 - x, y)) << x << "," << y;
                EXPECT_EQ(s.pixel(x, y), s.pixel(x, r.top + r.bottom - 1 - y)) << x << "," << y;
                // Only the four direct neighbours decide; a pixel that meets the outside just at a
                // corner must have the brush colour.
                const bool border = !inShape(x - 1, y) || !inShape(x + 1, y) ||
                                    !inShape(x, y - 1) || !inShape(x, y + 1);
                EXPECT_EQ(s.pixel(x, y), border ? kBlack : kRed) << x << "," << y;
            }
        EXPECT_EQ((Rect{left, top, right + 1, bottom + 1}), r);
    }
}

TEST(Ellipse, InvertDrawnTwiceRestoresTheSurface) {
    const Surface original = patterned(40, 30);
    Surface s = original;
    Painter p(s);
    p.setRasterOp(RasterOp::Invert);
    p.selectBrush(Brush::stockGrey());
    for (int round = 0; round < 2; ++round) {
        p.ellipse({3, 4, 30, 25});
        p.selectPen(Pen::solid(kBlack, 2));
        p.ellipse({-6, -3, 12, 14});
        // The one-pixel pen must be back before the next round, or the first ellipse would be
        // drawn with the wide pen and would not undo itself. The overlap of the two ellipses does
        // no harm, since inversions cancel in any order.
        p.selectPen(Pen::solid(kBlack));
        if (round == 0) {
            EXPECT_FALSE(changedPixels(original, s).empty());
        }
    }
    EXPECT_EQ(s, original);
}

TEST(Polygon, FillsInsideAndOutlinesEachVertexOnce) {
    Surface s(11, 11);
    Painter p(s);
    p.selectBrush(Brush::solid(kRed));
    // A position away from the triangle's vertices shows that polygon neither uses nor moves it,
    // unlike lineTo.
    p.moveTo(7, 7);
    const std::array<Point, 3> triangle{{{1, 1}, {9, 1}, {1, 9}}};
    p.polygon(triangle);
    EXPECT_EQ(p.currentPosition(), (Point{7, 7}));
    EXPECT_EQ(picture(s), (Picture{
                              "...........",
                              ".#########.",
                              ".#rrrrrr#..",
                              ".#rrrrr#...",
                              ".#rrrr#....",
                              ".#rrr#.....",
                              ".#rr#......",
                              ".#r#.......",
                              ".##........",
                              ".#.........",
                              "...........",
                          }));

    // Inverted once on white with a hollow brush, every outline pixel (vertices too) turns black
    // once.
    Surface copied(11, 11), inverted(11, 11);
    // Two edges meet at a vertex, so drawing both with their end points would invert it twice and
    // leave it white.
    for (Surface* target : {&copied, &inverted}) {
        Painter q(*target);
        q.selectBrush(Brush::hollow());
        if (target == &inverted) q.setRasterOp(RasterOp::Invert);
        const std::array<Point, 4> quad{{{1, 1}, {9, 3}, {6, 9}, {2, 6}}};
        q.polygon(quad);
    }
    EXPECT_EQ(picture(inverted), picture(copied));
}

TEST(Polygon, AlternateRuleLeavesTheMiddleOfAStarEmpty) {
    Surface s(21, 21);
    Painter p(s);
    p.selectPen(Pen::null());
    p.selectBrush(Brush::solid(kRed));
    // On row 11 the sides cross near x = 5.8, 6.3, 13.7 and 14.2. Pixel (10, 11) has two of them
    // to its left, an even number, so it stays empty; (10, 3) has one, near x = 9, and is filled.
    const std::array<Point, 5> star{{{10, 0}, {16, 18}, {0, 7}, {20, 7}, {4, 18}}};
    p.polygon(star);
    EXPECT_EQ(s.pixel(10, 11), kWhite);  // inside twice
    EXPECT_EQ(s.pixel(10, 3), kRed);     // top point
    EXPECT_EQ(s.pixel(3, 8), kRed);      // left point
}

TEST(Polygon, IsClippedAndHollowWithNullPenDrawsNothing) {
    Surface s(6, 4);
    Painter p(s);
    p.selectBrush(Brush::solid(kRed));
    p.selectPen(Pen::null());
    p.setClip({1, 1, 4, 3});
    const std::array<Point, 4> square{{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}};
    p.polygon(square);
    EXPECT_EQ(picture(s), (Picture{"......", ".rrr..", ".rrr..", "......"}));
    // The clip is lifted so that it cannot be what hides a stray pixel of the next polygon.
    p.clearClip();
    p.selectBrush(Brush::hollow());
    const std::array<Point, 3> triangle{{{0, 0}, {5, 0}, {0, 3}}};
    p.polygon(triangle);
    EXPECT_EQ(picture(s), (Picture{"......", ".rrr..", ".rrr..", "......"}));
}

// Triangles of a jittered grid over the square 0..36 share their edges; filled
// one by one (any vertex order), they must cover each pixel of the square once.
TEST(Polygon, TrianglesSharingEdgesCoverEveryPixelExactlyOnce) {
    // The surfaces are side + 4 = 40 pixels wide and high, which leaves a margin where a fill
    // spilling past the right or bottom edge is counted.
    constexpr int cells = 6, spacing = 6, side = cells * spacing;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> jitter(-1, 1), coin(0, 1), rotation(0, 2);
        Point grid[cells + 1][cells + 1];
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j) {
                const bool innerX = i > 0 && i<cells, innerY = j> 0 && j < cells;
                // A grid point on the border may slide along its edge but not leave it, so the
                // cells together still form the exact square. Inner points move by at most 1 at a
                // spacing of 6, which keeps the cells convex and lets either diagonal split them.
                grid[i][j] = {i * spacing + (innerX ? jitter(random) : 0),
                              j * spacing + (innerY ? jitter(random) : 0)};
            }
        std::vector<int> counts((side + 4) * (side + 4), 0);
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                const Point a = grid[i][j], b = grid[i + 1][j], c = grid[i + 1][j + 1],
                            d = grid[i][j + 1];
                const bool split = coin(random) == 1;
                const std::array<std::array<Point, 3>, 2> triangles =
                    split ? std::array<std::array<Point, 3>, 2>{{{a, b, c}, {a, c, d}}}
                          : std::array<std::array<Point, 3>, 2>{{{a, b, d}, {b, c, d}}};
                for (std::array<Point, 3> t : triangles) {
                    // Three starting vertices and two directions reach all six vertex orders. The
                    // loop variable is a copy, so the table of triangles stays as it was.
                    std::rotate(t.begin(), t.begin() + rotation(random), t.end());
                    if (coin(random) == 1) std::reverse(t.begin(), t.end());
                    // A new surface for each triangle lets overlaps add up in counts; on a shared
                    // surface a pixel painted twice would look the same as one painted once.
                    Surface s(side + 4, side + 4);
                    Painter p(s);
                    p.selectPen(Pen::null());
                    p.selectBrush(Brush::solid(kBlack));
                    p.polygon(t);
                    for (int y = 0; y < s.height(); ++y)
                        for (int x = 0; x < s.width(); ++x)
                            counts[y * s.width() + x] += s.pixel(x, y) == kBlack;
                }
            }
        // Column 36 and row 36 must stay at 0 although the grid ends on them, since the right and
        // bottom edges do not belong to the fill. A 0 inside the square is a gap between
        // triangles, a 2 an overlap.
        for (int y = 0; y < side + 4; ++y)
            for (int x = 0; x < side + 4; ++x)
                ASSERT_EQ(counts[y * (side + 4) + x], x < side && y < side ? 1 : 0)
                    << "seed " << seed << " at " << x << "," << y;
    }
}

// The fill checked pixel by pixel against the rule itself: pixel (x, y) is inside when an
// odd number of edges with p.y <= y < q.y (p the upper end) have x at or right of them,
// (x - p.x) * (q.y - p.y) >= (y - p.y) * (q.x - p.x). Polygons of up to 60 vertices and
// triangles, some partly off the surface, some with vertices far beyond 2^29, some given
// relative to an origin.
TEST(Polygon, FillFollowsThePixelRuleForManyVerticesAndFarCoordinates) {
    // With coordinates from -2^30 to 2^30 a difference can reach 2^31, one more than int holds,
    // and the products are far larger. Operands are therefore widened before the subtraction that
    // needs it.
    __extension__ typedef __int128 Wide;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> near(-8, 56), count(3, 60), far(-(1 << 30), 1 << 30);
    for (int trial = 0; trial < 160; ++trial) {
        // After the first 60, triangles, which have a path of their own.
        std::vector<Point> vertices(trial < 60 ? static_cast<std::size_t>(count(random)) : 3);
        for (Point& v : vertices) v = {near(random), near(random)};
        // One vertex goes far away in both directions and the next far sideways at row 20, so long
        // edges can cross the surface rows. There are at least three vertices, so both indices
        // exist. The different moduli mix the variations: trial 29 has far vertices, a clip and an
        // origin together.
        if (trial % 5 == 4) {
            vertices[0] = {far(random), far(random)};
            vertices[1] = {far(random), 20};
        }
        Surface s(48, 48);
        Painter p(s);
        p.selectPen(Pen::null());
        p.selectBrush(Brush::solid(kRed));
        if (trial % 3 == 2) p.setClip({5, 3, 40, 44});
        if (trial % 4 == 1) {
            // The same polygon given relative to an origin (its corners moved by the painter).
            const Point origin{3, -2};
            p.setOrigin(origin);
            std::vector<Point> relative;
            // A vertex (10, 20) is passed as (7, 22), and the painter adds (3, -2) to reach (10,
            // 20) again. The check below keeps using the absolute vertices.
            for (const Point& v : vertices) relative.push_back({v.x - origin.x, v.y - origin.y});
            p.polygon(relative);
        } else {
            p.polygon(vertices);
        }
        // The clip is read back from the painter, so trials without setClip compare against the
        // whole surface.
        const Rect clip = p.clipBox();
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                bool in = false;
                for (std::size_t i = 0; i < vertices.size(); ++i) {
                    Point a = vertices[i], b = vertices[(i + 1) % vertices.size()];
                    if (a.y == b.y) continue;
                    if (a.y > b.y) std::swap(a, b);
                    // The lower end is left out so that a vertex between two descending edges
                    // counts once: with edges ending and starting at y = 4, row 4 belongs only to
                    // the second.
                    if (y < a.y || y >= b.y) continue;
                    // Multiplying out replaces a division, so no rounding can shift the edge.
                    // After the swap b.y - a.y is positive, which keeps the comparison the right
                    // way round.
                    if (Wide{x - a.x} * (Wide{b.y} - a.y) >= Wide{y - a.y} * (Wide{b.x} - a.x))
                        in = !in;
                }
                in = in && clip.contains(x, y);
                ASSERT_EQ(s.pixel(x, y), in ? kRed : kWhite)
                    << "trial " << trial << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace gdi

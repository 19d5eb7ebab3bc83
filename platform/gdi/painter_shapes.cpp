#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/painter.h"

// Rectangles, ellipses and polygons: filled with the brush, outlined with the pen.
namespace gdi {

namespace {

__extension__ typedef __int128 Wide;

long long floorDiv(long long a, long long b) {  // b > 0
    const long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide floorDivWide(Wide a, Wide b) {  // b > 0
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One polygon edge from its upper end p to its lower end q (p.y < q.y), which rows
// p.y..q.y-1 cross. Its crossing on row y, the first column at or right of it, is p.x +
// ceil((y - p.y) * run / rise); kept as p.x + floor(...) in x and the remainder in r
// (0 <= r < rise), it steps to the next row by the quotient and remainder of run / rise.
// No initialisers: the polygon keeps room for 32 on the stack, filled only as far as used.
struct PolygonEdge {
    int first;  // the row the crossing is kept for at the start
    int end;    // q.y
    long long x;
    long long r;
    long long rise;
    long long quotient;
    long long remainder;

    static PolygonEdge from(Point p, Point q, int firstRow) {
        PolygonEdge e;
        e.first = firstRow;
        e.end = q.y;
        e.rise = static_cast<long long>(q.y) - p.y;
        const long long run = static_cast<long long>(q.x) - p.x;
        const long long down = static_cast<long long>(firstRow) - p.y;
        constexpr long long kNarrow = 1LL << 31;
        const bool narrow = run > -kNarrow && run < kNarrow && e.rise < kNarrow;
        if (down == 0) {  // the edge starts on the first row (no clip above it)
            e.x = p.x;
            e.r = 0;
        } else if (narrow && down < kNarrow) {  // the product fits in 62 bits
            const long long offset = down * run;
            const long long whole = floorDiv(offset, e.rise);
            e.x = p.x + whole;
            e.r = offset - whole * e.rise;
        } else {
            const Wide offset = Wide{down} * run;
            const Wide whole = floorDivWide(offset, e.rise);
            e.x = p.x + static_cast<long long>(whole);
            e.r = static_cast<long long>(offset - whole * e.rise);
        }
        if (narrow) {  // the same quotient in 32-bit division, which is faster
            const auto q32 = static_cast<std::int32_t>(run) / static_cast<std::int32_t>(e.rise);
            const auto r32 = static_cast<std::int32_t>(run) % static_cast<std::int32_t>(e.rise);
            e.quotient = r32 < 0 ? q32 - 1 : q32;
            e.remainder = r32 < 0 ? r32 + e.rise : r32;
        } else {
            e.quotient = floorDiv(run, e.rise);
            e.remainder = run - e.quotient * e.rise;
        }
        return e;
    }
    long long crossing() const { return r > 0 ? x + 1 : x; }
    void step() {
        x += quotient;
        r += remainder;
        if (r >= rise) {
            r -= rise;
            ++x;
        }
    }
};

// Inclusive column range of one row; empty when lo > hi.
struct Span {
    long long lo = 0;
    long long hi = -1;
};

// The pixels of row y whose centres lie inside the ellipse inscribed in box
// (right and bottom exclusive): with X = 2x + 1 - (left + right), Y = 2y + 1 -
// (top + bottom), W and H the box size, X^2 H^2 + Y^2 W^2 <= W^2 H^2. The range
// is symmetric about the box centre, so the disc is too.
Span ellipseSpan(const Rect& box, long long y) {
    if (y < box.top || y >= box.bottom) return {};
    const long long w = static_cast<long long>(box.right) - box.left;
    const long long h = static_cast<long long>(box.bottom) - box.top;
    const long long yy = 2 * y + 1 - (static_cast<long long>(box.top) + box.bottom);
    const double room = std::sqrt(static_cast<double>(h) * h - static_cast<double>(yy) * yy);
    long long m = static_cast<long long>(static_cast<double>(w) * room / static_cast<double>(h));
    // m = the largest |X| allowed; floating point only guesses it, integers settle it.
    if (w <= (1LL << 30) && h <= (1LL << 30)) {
        const Wide limit = Wide{w} * w * (Wide{h} * h - Wide{yy} * yy);
        while (Wide{m + 1} * (m + 1) * h * h <= limit) ++m;
        while (m > 0 && Wide{m} * m * h * h > limit) --m;
    }
    const long long sum = static_cast<long long>(box.left) + box.right;
    return {floorDiv(sum - m, 2), floorDiv(sum - 1 + m, 2)};
}

// Whether every corner of a triangle lies within 2^30 of the origin, so that every
// difference of coordinates fits in 31 bits.
bool nearTriangle(std::span<const Point> t) {
    constexpr int kNear = 1 << 30;
    for (const Point& p : t) {
        if (p.x <= -kNear || p.x >= kNear || p.y <= -kNear || p.y >= kNear) return false;
    }
    return true;
}

}  // namespace

// Pixel rule: outline over columns left..right-1 and rows top..bottom-1, each
// pixel once; brush over left+1..right-2 x top+1..bottom-2, or over
// left..right-2 x top..bottom-2 with a Null pen. Empty rectangles draw nothing.
void Painter::rectangle(const Rect& outline) {
    const Rect r = onSurface(outline);
    if (r.isEmpty()) return;
    if (recording()) recorder_->rectangle(r, paintState());
    const bool invert = rasterOp_ == RasterOp::Invert;
    const bool nullPen = pen_.style == PenStyle::Null;
    if (brush_.style != BrushStyle::Hollow) {
        const Rect inside = nullPen ? Rect{r.left, r.top, r.right - 1, r.bottom - 1}
                                    : Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        paintRect(inside.intersected(clipBox()), brush_.color, invert);
    }
    if (nullPen) return;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    if (right == r.left || bottom == r.top) {
        // One column or one row: a single line, so no pixel is drawn twice.
        const int savedStep = std::exchange(styleStep_, 0);
        strokeLine({r.left, r.top},
                   right == r.left ? Point{r.left, r.bottom} : Point{r.right, r.top});
        styleStep_ = savedStep;
        return;
    }
    const std::array<Point, 4> corners{
        {{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}}};
    strokeClosed(corners);
}

// Pixel rule: the pixels whose centres lie inside the ellipse inscribed in r
// (right and bottom exclusive); those within the pen width of the outside
// (along a row or column) take the pen colour, the others the brush. With a
// Null pen the box loses its last column and row and is all brush. Styled
// pens outline solid.
void Painter::ellipse(const Rect& bounds) {
    const Rect r = onSurface(bounds);
    const bool nullPen = pen_.style == PenStyle::Null;
    const Rect box = nullPen ? Rect{r.left, r.top, r.right - 1, r.bottom - 1} : r;
    const Rect clip = clipBox();
    if (box.isEmpty() || clip.isEmpty()) return;
    if (recording()) recorder_->ellipse(r, paintState());
    const bool invert = rasterOp_ == RasterOp::Invert;
    const bool fill = brush_.style != BrushStyle::Hollow;
    const int ring = nullPen ? 0 : (pen_.width > 1 ? 2 : 1);
    const int top = std::max(box.top, clip.top);
    const int bottom = std::min(box.bottom, clip.bottom);
    auto paint = [&](ColorWord* row, long long lo, long long hi, ColorWord c) {  // inclusive range
        const long long x0 = std::max<long long>(lo, clip.left);
        const long long x1 = std::min<long long>(hi + 1, clip.right);
        if (x0 < x1) paintSpan(row, static_cast<int>(x0), static_cast<int>(x1), c, invert);
    };
    for (int y = top; y < bottom; ++y) {
        const Span row = ellipseSpan(box, y);
        if (row.lo > row.hi) continue;
        Span inner = row;
        if (ring > 0) {
            const Span above = ellipseSpan(box, static_cast<long long>(y) - ring);
            const Span below = ellipseSpan(box, static_cast<long long>(y) + ring);
            inner.lo = std::max({row.lo + ring, above.lo, below.lo});
            inner.hi = std::min({row.hi - ring, above.hi, below.hi});
            if (above.lo > above.hi || below.lo > below.hi) inner = {};
        }
        ColorWord* line = target_.scanline(y);
        if (inner.lo > inner.hi) {
            paint(line, row.lo, row.hi, pen_.color);
            continue;
        }
        if (ring > 0) {
            paint(line, row.lo, inner.lo - 1, pen_.color);
            paint(line, inner.hi + 1, row.hi, pen_.color);
        }
        if (fill) paint(line, inner.lo, inner.hi, brush_.color);
    }
}

// Pixel rule: as for lines, pixel (x, y) stands for the point (x, y); fill =
// the pixels inside by the alternate rule, a pixel exactly on an edge
// belonging to the shape on its left and top edges only; outline = closed
// lines between consecutive vertices, each vertex set once. The current
// position stays.
void Painter::polygon(std::span<const Point> corners) {
    if (origin_ == Point{}) {
        polygonOnSurface(corners);
        return;
    }
    // Moved by the origin on the stack when few, as arrow heads and other small shapes are.
    constexpr std::size_t kLocalCorners = 32;
    if (corners.size() <= kLocalCorners) {
        std::array<Point, kLocalCorners> moved;
        for (std::size_t i = 0; i < corners.size(); ++i)
            moved[i] = onSurface(corners[i].x, corners[i].y);
        polygonOnSurface({moved.data(), corners.size()});
        return;
    }
    std::vector<Point> moved;
    moved.reserve(corners.size());
    for (const Point& p : corners) moved.push_back(onSurface(p.x, p.y));
    polygonOnSurface(moved);
}

// The polygon fill for three corners near the origin, the same pixels by the same edge
// stepping: sorted by row a, b, c, every row from a.y to c.y - 1 crosses the edge a-c and
// one of a-b (rows before b.y) and b-c (rows from b.y), and is filled between the two.
void Painter::fillTriangle(std::span<const Point> corners, const Rect& clip) {
    Point a = corners[0];
    Point b = corners[1];
    Point c = corners[2];
    if (b.y < a.y) std::swap(a, b);
    if (c.y < b.y) std::swap(b, c);
    if (b.y < a.y) std::swap(a, b);
    const int top = std::max(a.y, clip.top);
    const int bottom = std::min(c.y, clip.bottom);
    if (top >= bottom) return;
    const bool invert = rasterOp_ == RasterOp::Invert;
    const ColorWord color = brush_.color;
    PolygonEdge longEdge = PolygonEdge::from(a, c, top);
    auto fillRows = [&](PolygonEdge& shortEdge, int from, int to) {
        for (int y = from; y < to; ++y) {
            const long long c0 = longEdge.crossing();
            const long long c1 = shortEdge.crossing();
            const long long x0 = std::max<long long>(std::min(c0, c1), clip.left);
            const long long x1 = std::min<long long>(std::max(c0, c1), clip.right);
            if (x0 < x1)
                paintSpan(target_.scanline(y), static_cast<int>(x0), static_cast<int>(x1), color,
                          invert);
            longEdge.step();
            shortEdge.step();
        }
    };
    const int middle = std::clamp(b.y, top, bottom);
    if (top < middle) {
        PolygonEdge upper = PolygonEdge::from(a, b, top);
        fillRows(upper, top, middle);
    }
    if (middle < bottom) {
        PolygonEdge lower = PolygonEdge::from(b, c, middle);
        fillRows(lower, middle, bottom);
    }
}

void Painter::polygonOnSurface(std::span<const Point> vertices) {
    const Rect clip = clipBox();
    if (recording() && !clip.isEmpty() && vertices.size() >= 2)
        recorder_->polygon(vertices, paintState());
    if (vertices.size() == 3 && brush_.style != BrushStyle::Hollow && !clip.isEmpty() &&
        nearTriangle(vertices)) {
        fillTriangle(vertices, clip);
    } else if (vertices.size() >= 3 && brush_.style != BrushStyle::Hollow && !clip.isEmpty()) {
        const auto [lowest, highest] =
            std::minmax_element(vertices.begin(), vertices.end(),
                                [](const Point& p, const Point& q) { return p.y < q.y; });
        const int top = std::max(lowest->y, clip.top);
        const int bottom = std::min(highest->y, clip.bottom);
        const bool invert = rasterOp_ == RasterOp::Invert;
        // The edges that rows top..bottom-1 can cross, each with its crossing on row top (or
        // its first row) found once and then stepped from row to row in whole numbers.
        // Arrow heads and other small polygons keep them on the stack; only a big polygon
        // takes memory from the heap.
        constexpr std::size_t kLocal = 32;
        std::array<PolygonEdge, kLocal> localEdges;
        std::array<long long, kLocal> localCrossings;
        std::vector<PolygonEdge> heapEdges;
        std::vector<long long> heapCrossings;
        if (vertices.size() > kLocal) {
            heapEdges.resize(vertices.size());
            heapCrossings.resize(vertices.size());
        }
        PolygonEdge* edges = vertices.size() > kLocal ? heapEdges.data() : localEdges.data();
        long long* crossings =
            vertices.size() > kLocal ? heapCrossings.data() : localCrossings.data();
        std::size_t edgeCount = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            Point p = vertices[i];
            Point q = vertices[i + 1 < vertices.size() ? i + 1 : 0];
            if (p.y == q.y) continue;
            if (p.y > q.y) std::swap(p, q);
            if (q.y <= top || p.y >= bottom) continue;
            edges[edgeCount++] = PolygonEdge::from(p, q, std::max(p.y, top));
        }
        for (int y = top; y < bottom; ++y) {
            std::size_t count = 0;
            for (std::size_t e = 0; e < edgeCount; ++e) {
                PolygonEdge& edge = edges[e];
                if (y < edge.first || y >= edge.end) continue;
                crossings[count++] = edge.crossing();
                edge.step();
            }
            if (count <= 8) {
                for (std::size_t a = 1; a < count; ++a) {
                    const long long c = crossings[a];
                    std::size_t b = a;
                    for (; b > 0 && crossings[b - 1] > c; --b) crossings[b] = crossings[b - 1];
                    crossings[b] = c;
                }
            } else {
                std::sort(crossings, crossings + count);
            }
            ColorWord* row = target_.scanline(y);
            for (std::size_t i = 0; i + 1 < count; i += 2) {
                const long long x0 = std::max<long long>(crossings[i], clip.left);
                const long long x1 = std::min<long long>(crossings[i + 1], clip.right);
                if (x0 < x1)
                    paintSpan(row, static_cast<int>(x0), static_cast<int>(x1), brush_.color,
                              invert);
            }
        }
    }
    if (pen_.style != PenStyle::Null) strokeClosed(vertices);
}

}  // namespace gdi

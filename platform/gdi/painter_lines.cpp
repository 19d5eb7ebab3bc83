#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/gdi/painter.h"

// Lines with the current pen: Bresenham steps, cosmetic dash patterns, the
// 2-pixel pen and the inverting raster operation.
namespace gdi {

namespace {

// Products of a 32-bit coordinate difference and a step count need more than 64 bits.
__extension__ typedef __int128 Wide;

// Dash patterns, one character per pixel step ('1' pen colour, '0' gap). Every
// pattern repeats within kStylePeriod steps, so the step count is kept modulo it.
constexpr int kStylePeriod = 24;
constexpr std::string_view kDashPattern = "111111111111111111000000";  // 18 on, 6 off
constexpr std::string_view kDotPattern = "111000111000111000111000";   // 3 on, 3 off
constexpr std::string_view kDashDotPattern =
    "111111111000000111000000";  // 9 on, 6 off, 3 on, 6 off

// The pattern of a cosmetic (width 1) pen; empty for a solid line. Wider pens are always solid.
std::string_view patternOf(const Pen& pen) {
    if (pen.width > 1) return {};
    switch (pen.style) {
        case PenStyle::Dash:
            return kDashPattern;
        case PenStyle::Dot:
            return kDotPattern;
        case PenStyle::DashDot:
            return kDashDotPattern;
        default:
            return {};
    }
}

bool inside(const Rect& r, long long x, long long y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// How far one step along each axis of a line moves in a surface's pixels.
struct LineSteps {
    std::ptrdiff_t major;
    std::ptrdiff_t minor;

    // The steps of a line along x (xMajor) or y, with its signs, on rows `row` pixels apart.
    static LineSteps of(bool xMajor, long long majorSign, long long minorSign, std::ptrdiff_t row) {
        return {xMajor ? majorSign : majorSign * row, xMajor ? minorSign * row : minorSign};
    }
};

// Walks `steps` pixels of a solid cosmetic line from `at`, every one of them inside the clip,
// from the decision of its first step (> 0: the step after it also moves along the minor axis).
inline void walkSolidLine(ColorWord* at, LineSteps move, long long steps, long long decision,
                          long long major, long long minor, ColorWord color, bool invert) {
    for (long long i = 0; i < steps; ++i) {
        *at = invert ? *at ^ 0x00FFFFFFu : color;
        at += move.major;
        if (decision > 0) {
            at += move.minor;
            decision -= 2 * major;
        }
        decision += 2 * minor;
    }
}

}  // namespace

void Painter::moveTo(int x, int y) {
    position_ = onSurface(x, y);
    styleStep_ = 0;
    freshLine_ = true;
}

void Painter::lineTo(int toX, int toY) {
    const auto [x, y] = onSurface(toX, toY);
    if (recording() && Point{x, y} != position_)
        recorder_->line(position_, {x, y}, freshLine_, paintState());
    freshLine_ = false;
    strokeLine(position_, {x, y});
    position_ = {x, y};
}

// Pixel rule: Bresenham steps along the major axis from a (set) to b (not set);
// the minor coordinate is a's plus round(i * minor / major), exact halves
// rounded towards a. A 2-pixel pen stamps each step's pixel as the 2x2 square
// to its right and below (each pixel once per line, so Invert stays exact).
// Styled pens: pen colour on the pattern's '1' steps, background colour on its
// gaps in Opaque mode (nothing in Transparent mode); Invert inverts both alike.
void Painter::strokeLine(Point a, Point b) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) return;
    const long long firstStyleStep = styleStep_;
    // The division only when the pattern wraps: most lines of a picture are short.
    const long long nextStep = styleStep_ + major;
    styleStep_ = static_cast<int>(nextStep < kStylePeriod ? nextStep : nextStep % kStylePeriod);
    const Rect clip = clipBox();
    if (pen_.style == PenStyle::Null || clip.isEmpty()) return;

    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;

    // A cosmetic line with both ends inside the clip has every pixel inside (they lie within
    // the ends' box) and starts at step 0 on a's own pixel, so it needs neither the clipped
    // range nor its divisions; arrows are thousands of such short lines.
    if (pen_.width <= 1 && inside(clip, a.x, a.y) && inside(clip, b.x, b.y)) {
        const std::string_view pattern = patternOf(pen_);
        if (minor == 0) {
            strokeAxisLine(xMajor, xMajor ? a.x : a.y, majorSign, xMajor ? a.y : a.x, 0, major,
                           firstStyleStep, pattern);
            return;
        }
        if (pattern.empty()) {
            walkSolidLine(target_.scanline(a.y) + a.x,
                          LineSteps::of(xMajor, majorSign, minorSign, target_.width()), major,
                          2 * minor - major, major, minor, pen_.color,
                          rasterOp_ == RasterOp::Invert);
            return;
        }
    }
    strokeClippedLine(a, b, clip, firstStyleStep);
}

// strokeLine's general case: a line that may leave the clip, a styled or a 2-pixel pen.
void Painter::strokeClippedLine(Point a, Point b, const Rect& clip, long long firstStyleStep) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int width = pen_.width > 1 ? 2 : 1;
    const std::string_view pattern = patternOf(pen_);
    const bool invert = rasterOp_ == RasterOp::Invert;
    const bool paintGaps = backgroundMode_ == BackgroundMode::Opaque;
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = xMajor ? a.x : a.y;
    const long long minorStart = xMajor ? a.y : a.x;

    // Walk only the steps whose pixel (or stamp) can meet the clip along the major axis.
    const long long low = (xMajor ? clip.left : clip.top) - (width - 1);
    const long long high = xMajor ? clip.right : clip.bottom;
    long long first = majorSign > 0 ? low - majorStart : majorStart - high + 1;
    long long last = majorSign > 0 ? high - majorStart : majorStart - low + 1;
    first = std::max(first, 0LL);
    last = std::min(last, major);
    if (first >= last) return;

    // The minor offset at step i, round(i * minor / major) with halves towards a. Lines up to
    // 2^30 long (all but far-off ones) need no 128-bit division.
    const bool small = major < (1LL << 30);
    auto minorAt = [&](long long i) {
        return small
                   ? (2 * minor * i + major - 1) / (2 * major)
                   : static_cast<long long>((Wide{2} * minor * i + major - 1) / (Wide{2} * major));
    };
    // k = minor offset at step `first`; decision > 0 means the next step moves along the minor
    // axis.
    long long k = minorAt(first);
    long long decision =
        small ? 2 * minor * (first + 1) - major - 2 * major * k
              : static_cast<long long>(Wide{2} * minor * (first + 1) - major - Wide{2} * major * k);

    if (minor == 0 && width == 1) {
        strokeAxisLine(xMajor, majorStart, majorSign, minorStart, first, last, firstStyleStep,
                       pattern);
        return;
    }

    // A solid line of width 1 whose every pixel lies within the clip, decided once for the
    // line rather than at each pixel: the same steps, walked with a pointer.
    if (width == 1 && pattern.empty()) {
        const long long endMinor = minorStart + minorSign * minorAt(last - 1);
        const long long m0 = majorStart + majorSign * first;
        const long long m1 = majorStart + majorSign * (last - 1);
        const long long n0 = minorStart + minorSign * k;
        const long long xLow = xMajor ? std::min(m0, m1) : std::min(n0, endMinor);
        const long long xHigh = xMajor ? std::max(m0, m1) : std::max(n0, endMinor);
        const long long yLow = xMajor ? std::min(n0, endMinor) : std::min(m0, m1);
        const long long yHigh = xMajor ? std::max(n0, endMinor) : std::max(m0, m1);
        if (inside(clip, xLow, yLow) && inside(clip, xHigh, yHigh)) {
            walkSolidLine(target_.scanline(static_cast<int>(xMajor ? n0 : m0)) + (xMajor ? m0 : n0),
                          LineSteps::of(xMajor, majorSign, minorSign, target_.width()),
                          last - first, decision, major, minor, pen_.color, invert);
            return;
        }
    }

    auto put = [&](long long x, long long y, ColorWord c) {
        if (!inside(clip, x, y)) return;
        ColorWord& p = target_.scanline(static_cast<int>(y))[x];
        p = invert ? p ^ 0x00FFFFFFu : c;
    };
    long long prevX = 0, prevY = 0;
    bool hasPrev = false;
    for (long long i = first; i < last; ++i) {
        const long long mj = majorStart + majorSign * i;
        const long long mn = minorStart + minorSign * k;
        const long long x = xMajor ? mj : mn;
        const long long y = xMajor ? mn : mj;
        const bool on = pattern.empty() || pattern[(firstStyleStep + i) % kStylePeriod] == '1';
        if (on || paintGaps) {
            const ColorWord c = on ? pen_.color : backgroundColor_;
            if (width == 1) {
                put(x, y, c);
            } else {
                for (long long sy = y; sy <= y + 1; ++sy)
                    for (long long sx = x; sx <= x + 1; ++sx)
                        if (!hasPrev || sx - prevX < 0 || sx - prevX > 1 || sy - prevY < 0 ||
                            sy - prevY > 1)
                            put(sx, sy, c);
            }
        }
        prevX = x;
        prevY = y;
        hasPrev = true;
        if (decision > 0) {
            ++k;
            decision -= 2 * major;
        }
        decision += 2 * minor;
    }
}

// The steps first..last-1 of a horizontal or vertical cosmetic line, which strokeLine has
// already kept within the clip along the line: the same pixels as its general walk, without
// a minor axis to follow (mesh lines and frames are such lines, thousands at a time).
void Painter::strokeAxisLine(bool horizontal, long long majorStart, long long majorSign,
                             long long fixed, long long first, long long last,
                             long long firstStyleStep, std::string_view pattern) {
    const Rect clip = clipBox();
    if (fixed < (horizontal ? clip.top : clip.left) ||
        fixed >= (horizontal ? clip.bottom : clip.right))
        return;
    const long long start = majorStart + majorSign * first;
    ColorWord* p = horizontal ? target_.scanline(static_cast<int>(fixed)) + start
                              : target_.scanline(static_cast<int>(start)) + fixed;
    const std::ptrdiff_t step = horizontal ? majorSign : majorSign * target_.width();
    const bool invert = rasterOp_ == RasterOp::Invert;
    const bool paintGaps = backgroundMode_ == BackgroundMode::Opaque;
    long long phase = (firstStyleStep + first) % kStylePeriod;
    for (long long i = first; i < last; ++i, p += step) {
        const bool on = pattern.empty() || pattern[static_cast<std::size_t>(phase)] == '1';
        if (on || paintGaps) *p = invert ? *p ^ 0x00FFFFFFu : (on ? pen_.color : backgroundColor_);
        if (++phase == kStylePeriod) phase = 0;
    }
}

// Pixel rule: the lines p0-p1, p1-p2, ..., pn-1-p0, so each vertex is set exactly once.
void Painter::strokeClosed(std::span<const Point> points) {
    if (points.size() < 2) return;
    const int savedStep = styleStep_;
    styleStep_ = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        strokeLine(points[i], points[(i + 1) % points.size()]);
    styleStep_ = savedStep;
}

}  // namespace gdi

/*
 * Works out an arrow's pixels first and draws them second, so a caller can ask for the bounds
 * without painting. The geometry is computed in double from the exact tail and rounded only at the
 * end.
 */
#include "quivera/view/draw_arrow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/color.h"

namespace quivera {

gdi::Rect ArrowGeometry::bounds() const {
    if (!drawable) return {};
    // Right and bottom are exclusive, hence the + 1: a tail at x 10 and a tip at x 14 give left 10
    // and right 15.
    gdi::Rect r{tail.x, tail.y, tail.x + 1, tail.y + 1};
    for (const gdi::Point p : {tip, base, corners[0], corners[1]}) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x + 1);
        r.bottom = std::max(r.bottom, p.y + 1);
    }
    return r;
}

ArrowGeometry arrowGeometry(float tailX, float tailY, gdi::Point tail, float angle, float length,
                            const ArrowHead& head) {
    ArrowGeometry arrow;
    // Must precede the clamp, which would let NaN through and turn an infinite length into a
    // finite one.
    if (!std::isfinite(angle) || !std::isfinite(length)) return arrow;
    const double l = std::clamp(double{length}, -kMaxArrowLength, kMaxArrowLength);
    const double cosine = std::cos(double{angle});
    const double sine = std::sin(double{angle});
    const double tipX = double{tailX} + l * cosine;
    const double tipY = double{tailY} - l * sine;
    // With tail (20, 20), angle 0, length 8 and both head fractions 0.25, the tip is (28, 20), the
    // base (26, 20) and the corners (26, 22) and (26, 18).
    const double along = double{head.length} * l;
    const double baseX = tipX - along * cosine;
    const double baseY = tipY + along * sine;
    const double across = double{head.halfWidth} * l;
    arrow.drawable = true;
    arrow.tail = tail;
    arrow.tip = {gdi::roundToPixel(tipX), gdi::roundToPixel(tipY)};
    arrow.base = {gdi::roundToPixel(baseX), gdi::roundToPixel(baseY)};
    arrow.corners[0] = {gdi::roundToPixel(baseX + across * sine),
                        gdi::roundToPixel(baseY + across * cosine)};
    arrow.corners[1] = {gdi::roundToPixel(baseX - across * sine),
                        gdi::roundToPixel(baseY - across * cosine)};
    return arrow;
}

void drawArrow(gdi::Painter& painter, const ArrowGeometry& arrow, bool solidHead) {
    if (!arrow.drawable) return;
    const gdi::Point p0 = arrow.tip;
    painter.moveTo(arrow.tail.x, arrow.tail.y);
    if (solidHead) {
        // The shaft stops at the base, since the triangle covers the rest.
        painter.lineTo(arrow.base.x, arrow.base.y);
        const std::array<gdi::Point, 3> triangle{p0, arrow.corners[0], arrow.corners[1]};
        painter.polygon(triangle);
        return;
    }
    painter.lineTo(p0.x, p0.y);
    // Both strokes start at the tip, which sets the pixel the shaft left out as its end.
    painter.moveTo(p0.x, p0.y);
    painter.lineTo(arrow.corners[0].x, arrow.corners[0].y);
    painter.moveTo(p0.x, p0.y);
    painter.lineTo(arrow.corners[1].x, arrow.corners[1].y);
}

void drawArrow(gdi::Painter& painter, float tailX, float tailY, gdi::Point tail, float angle,
               float length, const ArrowHead& head) {
    drawArrow(painter, arrowGeometry(tailX, tailY, tail, angle, length, head), head.solid);
}

}  // namespace quivera

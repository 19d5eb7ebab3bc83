#include "quivera/view/draw_arrow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/color.h"

namespace quivera {

void drawArrow(gdi::Painter& painter, float tailX, float tailY, gdi::Point tail, float angle,
               float length, const ArrowHead& head) {
    if (!std::isfinite(angle) || !std::isfinite(length)) return;
    const double l = std::clamp(double{length}, -kMaxArrowLength, kMaxArrowLength);
    const double cosine = std::cos(double{angle});
    const double sine = std::sin(double{angle});
    const double tipX = double{tailX} + l * cosine;
    const double tipY = double{tailY} - l * sine;
    const gdi::Point p0{gdi::roundToPixel(tipX), gdi::roundToPixel(tipY)};
    const double along = double{head.length} * l;
    const double baseX = tipX - along * cosine;
    const double baseY = tipY + along * sine;
    const double across = double{head.halfWidth} * l;
    const gdi::Point p1{gdi::roundToPixel(baseX + across * sine),
                        gdi::roundToPixel(baseY + across * cosine)};
    const gdi::Point p2{gdi::roundToPixel(baseX - across * sine),
                        gdi::roundToPixel(baseY - across * cosine)};

    painter.moveTo(tail.x, tail.y);
    if (head.solid) {
        painter.lineTo(gdi::roundToPixel(baseX), gdi::roundToPixel(baseY));
        const std::array<gdi::Point, 3> triangle{p0, p1, p2};
        painter.polygon(triangle);
        return;
    }
    painter.lineTo(p0.x, p0.y);
    painter.moveTo(p0.x, p0.y);
    painter.lineTo(p1.x, p1.y);
    painter.moveTo(p0.x, p0.y);
    painter.lineTo(p2.x, p2.y);
}

}  // namespace quivera

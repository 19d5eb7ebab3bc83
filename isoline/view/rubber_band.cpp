/*
 * Turns the two ends of a drag, which may run in any direction, into ordered rectangles and
 * inverts the outline between them.
 */
#include "isoline/view/rubber_band.h"

#include <algorithm>

#include "platform/gdi/painter.h"

namespace isoline {

// Right and bottom are exclusive, hence the + 1: a drag from (10, 20) to (4, 25) gives {4, 20, 11,
// 26}.
gdi::Rect bandArea(const RubberBand& b) {
    return {std::min(b.startX, b.endX), std::min(b.startY, b.endY), std::max(b.startX, b.endX) + 1,
            std::max(b.startY, b.endY) + 1};
}

gdi::Rect unionOf(const gdi::Rect& a, const gdi::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void drawBand(gdi::Surface& surface, const RubberBand& b) {
    gdi::Painter painter(surface);
    painter.setRasterOp(gdi::RasterOp::Invert);
    painter.selectBrush(gdi::Brush::hollow());
    painter.selectPen(gdi::Pen{gdi::PenStyle::Dot, 1, gdi::kBlack});
    painter.rectangle({std::min(b.startX, b.endX), std::min(b.startY, b.endY),
                       std::max(b.startX, b.endX), std::max(b.startY, b.endY)});
}

}  // namespace isoline

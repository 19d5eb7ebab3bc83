#pragma once
// One arrow of the field: a shaft from its tail along its direction, and a head at its
// tip, either two strokes (hollow) or a filled triangle (solid).

#include "platform/gdi/geometry.h"
#include "platform/gdi/painter.h"

namespace quivera {

struct ArrowHead {
    float length = 0.0f;     // along the shaft, as a fraction of the arrow (arrowDx), 0..1
    float halfWidth = 0.0f;  // across the shaft, as a fraction of the arrow (arrowDy), 0..1
    bool solid = false;      // a filled triangle instead of two strokes
};

// Longer arrows are drawn this long: the part inside any surface looks the same, and
// every corner stays far within the range of a pixel coordinate.
inline constexpr double kMaxArrowLength = 1 << 26;

// The pixels of one arrow with tail (tailX, tailY) (exact, for the geometry) and tail
// pixel tail, pointing at angle radians (counter-clockwise from the x axis, y growing
// downwards on screen), length pixels long. Pixels are v + 0.5 truncated toward zero:
//   tip  P0 = pixel of tail + length (cos a, -sin a)
//   base B  = tail + length (cos a, -sin a) - head.length x length x (cos a, -sin a)
//   P1, P2  = pixel of B +- head.halfWidth x length x (sin a, cos a)
struct ArrowGeometry {
    bool drawable = false;  // false when the angle or the length is NaN or infinite
    gdi::Point tail;
    gdi::Point tip;         // P0
    gdi::Point base;        // the pixel of B
    gdi::Point corners[2];  // P1, P2

    // The pixels the arrow may touch (empty when not drawable).
    gdi::Rect bounds() const;
};

ArrowGeometry arrowGeometry(float tailX, float tailY, gdi::Point tail, float angle, float length,
                            const ArrowHead& head);

// Hollow: lines tail-P0, P0-P1, P0-P2 with the pen (end pixels not set). Solid: a line
// from the tail to the pixel of B, then the triangle P0 P1 P2 filled with the brush and
// outlined with the pen. An arrow with no geometry draws nothing.
void drawArrow(gdi::Painter& painter, const ArrowGeometry& arrow, bool solidHead);

// arrowGeometry, then drawArrow.
void drawArrow(gdi::Painter& painter, float tailX, float tailY, gdi::Point tail, float angle,
               float length, const ArrowHead& head);

}  // namespace quivera

#pragma once

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// The rubber band of a zoom drag: from where the left button went down to the pointer clamped
// into the map panel, in client pixels. It is drawn by inverting, so drawing it twice removes it.
namespace isoline {

struct RubberBand {
    int startX = 0, startY = 0, endX = 0, endY = 0;
};

// The pixels the band's outline may cover: its corners both included.
gdi::Rect bandArea(const RubberBand& band);

// The smallest rectangle holding both a and b.
gdi::Rect unionOf(const gdi::Rect& a, const gdi::Rect& b);

// Inverts the band's dotted outline on surface: a 1-pixel black dotted pen in invert mode.
void drawBand(gdi::Surface& surface, const RubberBand& band);

}  // namespace isoline

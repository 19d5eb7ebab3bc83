#pragma once

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// How far two pictures are apart, counted in pixels, so that a failing
// comparison says how much differs rather than just that something does.

// The pixels of area where a and b differ (as Surface::pixel reads them, so a
// pixel outside exactly one of the two counts as differing).
int differingPixels(const gdi::Surface& a, const gdi::Surface& b, const gdi::Rect& area);

// The pixels where two surfaces of one size differ; -1 when their sizes differ.
int differingPixels(const gdi::Surface& a, const gdi::Surface& b);

#pragma once

#include <functional>

#include "platform/gdi/geometry.h"

// Glossary:
//   band  a run of whole pixel rows of an area; the bands of an area are disjoint and cover it
//
// The map panel is drawn band by band on the machine's cores. Every pixel depends only on the
// drawing steps that touch it, taken in their order, so drawing each band alone with the
// clip set to it gives the same picture as one pass over the whole area.

namespace isoline {

// How many bands to draw area in: requested when it is 1 or more, otherwise one per
// processor but none under about 65,000 pixels; never more than the rows or 16.
int bandCountFor(const gdi::Rect& area, int requested);

// Calls draw once for each of count bands of area on count threads (base::runTasks: the
// caller's among them; threads that cannot be had leave their bands to the others), and
// returns when all are done; the first exception thrown by draw reaches the caller once
// every thread has joined.
void drawInBands(const gdi::Rect& area, int count,
                 const std::function<void(const gdi::Rect& band)>& draw);

}  // namespace isoline

#pragma once

#include <vector>

#include "platform/gdi/painter.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/model/grid_function.h"

// The isolines of a big grid drawn on several threads, when the order of drawing cannot
// show in the picture.
//
// Glossary:
//   band - a run of columns of cells and the columns of surface pixels its isolines fall
//          in; a thread draws a band with a painter clipped to those pixels, so no two
//          threads ever write the same pixel. Segments that reach beyond their band are
//          drawn whole afterwards.
namespace terrava {

// Whether the picture comes out the same in whatever order the segments are drawn: lines
// only, painted over with one solid pen, and no vector document to keep in order.
bool drawingOrderFree(const gdi::Painter& painter, const IsolineSwitches& switches);

// Draws the isolines of the levels (any order; a NaN level has none) band by band on up
// to `threads` threads, the pixels of drawIsoline level by level. False, with part of
// the picture drawn, when the memory for it cannot be had.
bool drawIsolinesInBands(gdi::Painter& painter, const GridFunction& grid, bool parabolic,
                         std::vector<double> levels, int threads);

}  // namespace terrava

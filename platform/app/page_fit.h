#pragma once

#include "platform/gdi/geometry.h"

// Where a picture goes on a printed page: as large as the printable area
// allows without changing its proportions, centred in it. No wx in here.
//
// Glossary: the printable area is the part of the page the printer can reach,
// in its device pixels; the placement is in the same pixels.
namespace app {

// The largest rectangle of picture's proportions inside printable, centred
// (the spare pixels of an odd difference go right and below). Each side is
// the exact product of the picture's side and the one scale, truncated; a
// side that would round to nothing is one pixel. Empty when the picture or
// the area is empty.
gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& printable);

}  // namespace app

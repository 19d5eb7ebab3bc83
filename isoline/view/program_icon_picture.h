#pragma once

#include "platform/gdi/surface.h"

// Isoline's icon: a saddle-shaped field in the blue-green-red scale, the isolines between
// its bands and two dotted mesh lines, drawn with the drawing layer. The window icon, the
// About box and the installed icons are all this one picture.
namespace isoline {

gdi::Surface drawIsolineIcon(int size);

}  // namespace isoline

#pragma once

#include <wx/icon.h>

#include "platform/gdi/surface.h"

// Isoline's icon: a saddle-shaped field in the blue-green-red scale, the isolines between
// its bands and two dotted mesh lines, drawn with the drawing layer.
namespace isoline {

gdi::Surface drawIsolineIcon(int size);
wxIcon isolineIcon(int size = 32);

}  // namespace isoline

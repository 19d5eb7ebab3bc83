#pragma once

#include "platform/gdi/surface.h"

// Terrava's icon: a small stepped colour map of a hill, drawn with the drawing layer. The
// window icon, the About box and the installed icons are all this one picture.
namespace terrava {

gdi::Surface drawTerravaIcon(int size);

}  // namespace terrava

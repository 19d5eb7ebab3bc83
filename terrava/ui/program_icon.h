#pragma once

#include <wx/icon.h>

#include "platform/gdi/surface.h"

// Terrava's icon: a small colour map with isolines, drawn with the drawing layer.
namespace terrava {

gdi::Surface drawTerravaIcon(int size);
wxIcon terravaIcon(int size = 32);

}  // namespace terrava

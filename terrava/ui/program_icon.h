#pragma once

#include <wx/icon.h>

#include "platform/app/surface_image.h"
#include "terrava/view/program_icon_picture.h"

// Terrava's window icon: its icon picture, the same one the installed icons show.
namespace terrava {

inline wxIcon terravaIcon(int size = 32) {
    return app::surfaceIcon(drawTerravaIcon(size));
}

}  // namespace terrava

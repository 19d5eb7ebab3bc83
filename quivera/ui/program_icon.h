#pragma once

#include <wx/icon.h>

#include "platform/app/surface_image.h"
#include "quivera/view/program_icon_picture.h"

// Quivera's window icon: its icon picture, the same one the installed icons show.
namespace quivera {

inline wxIcon quiveraIcon() {
    return app::surfaceIcon(drawQuiveraIcon(32));
}

}  // namespace quivera

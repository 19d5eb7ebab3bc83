#pragma once

#include <wx/icon.h>

#include "isoline/view/program_icon_picture.h"
#include "platform/app/surface_image.h"

// Isoline's window icon: its icon picture, the same one the installed icons show.
namespace isoline {

inline wxIcon isolineIcon(int size = 32) {
    return app::surfaceIcon(drawIsolineIcon(size));
}

}  // namespace isoline

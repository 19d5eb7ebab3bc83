#pragma once

#include <wx/icon.h>

#include "platform/gdi/surface.h"

// Quivera's icon: arrows turning around the centre of a white square, in the colours of
// their magnitude bands, as the default field shows them.
namespace quivera {

gdi::Surface drawQuiveraIcon(int size);
wxIcon quiveraIcon();

}  // namespace quivera

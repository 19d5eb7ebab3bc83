#pragma once

#include "platform/gdi/surface.h"

// Quivera's icon: arrows turning around the centre of a white square, in the colours of
// their magnitude bands, as the default field shows them. The window icon, the About box
// and the installed icons are all this one picture.
namespace quivera {

gdi::Surface drawQuiveraIcon(int size);

}  // namespace quivera

#pragma once

#include <wx/window.h>

#include "platform/gdi/color.h"
#include "platform/gdi/surface.h"

// Standing in for the main loop and the user's eyes in GUI tests.

// Lets pending events, paints and deferred deletions run, as the main loop
// would between two user actions.
void pumpEvents();

// Shows a top-level window and waits until the server has mapped and painted it.
void showAndSettle(wxWindow& window);

// Gives the X server and the toolkit time to deliver what a simulated user
// action started (the events travel through the server, not through wx).
void waitForEvents();

// What the screen shows at a point of a window, read back from the X server.
gdi::ColorWord screenPixel(wxWindow& window, int x, int y);

// The whole client area of a window as the screen shows it, read back from the X server.
gdi::Surface screenOf(wxWindow& window);

// The image on the clipboard (read through wxTheClipboard, as another program would ask for
// it), or an empty surface when it holds none.
gdi::Surface clipboardPicture();

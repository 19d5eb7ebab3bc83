#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "platform/gdi/color.h"

// Lets pending events, paints and deferred deletions run, as the main loop
// would between two user actions.
inline void pumpEvents() {
    for (int round = 0; round < 3; ++round) {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop) {
            while (loop->Pending()) loop->Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Shows a top-level window and waits until the server has mapped and painted it.
inline void showAndSettle(wxWindow& window) {
    window.Show();
    window.Raise();
    window.Update();
    wxTheApp->SafeYield(nullptr, true);
    pumpEvents();
    window.Update();
}

// Gives the X server and the toolkit time to deliver what a simulated user
// action started (the events travel through the server, not through wx).
inline void waitForEvents() {
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        pumpEvents();
    }
}

// What the screen shows at a point of a window, read back from the X server.
inline gdi::ColorWord screenPixel(wxWindow& window, int x, int y) {
    wxClientDC dc(&window);
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, 1, 1, &dc, x, y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return gdi::rgb(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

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

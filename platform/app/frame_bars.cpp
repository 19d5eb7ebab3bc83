/*
 * Builds a status bar with lock-key indicators and wires the commands that show and hide the
 * frame's bars. An idle handler reads the keys and refreshes the indicators. The handlers hold
 * only the frame and ask it for its bars at each event, so a missing bar is simply passed over.
 */
#include "platform/app/frame_bars.h"

#include <wx/toolbar.h>
#include <wx/utils.h>

namespace app {
namespace {

constexpr const char* kIndicatorTexts[3] = {"CAP", "NUM", "SCRL"};

LockStates currentLockStates() {
    return {wxGetKeyState(WXK_CAPITAL), wxGetKeyState(WXK_NUMLOCK), wxGetKeyState(WXK_SCROLL)};
}

void toggleBar(wxFrame& frame, wxWindow* bar) {
    if (!bar) return;
    bar->Show(!bar->IsShown());
    frame.SendSizeEvent();  // lets the frame lay its bars and view out again
}

}  // namespace

// Field 0 holds the prompt, so indicator i stands in field i + 1. Idle events come often;
// comparing first avoids setting a text that has not changed.
void showLockStates(wxStatusBar& bar, const LockStates& states) {
    const bool on[3] = {states.caps, states.num, states.scroll};
    for (int i = 0; i < 3; ++i) {
        const wxString text = on[i] ? kIndicatorTexts[i] : "";
        if (bar.GetStatusText(i + 1) != text) bar.SetStatusText(text, i + 1);
    }
}

wxStatusBar* createIndicatorStatusBar(wxFrame& frame, const wxString& idleText) {
    wxStatusBar* bar = frame.CreateStatusBar(4);
    if (!bar) return nullptr;
    // The -1 lets field 0 take the width left over; the zeros are replaced by each text's width
    // plus 16 pixels.
    int widths[4] = {-1, 0, 0, 0};
    for (int i = 0; i < 3; ++i) widths[i + 1] = bar->GetTextExtent(kIndicatorTexts[i]).x + 16;
    bar->SetStatusWidths(4, widths);
    bar->SetStatusText(idleText, 0);
    frame.Bind(wxEVT_IDLE, [&frame](wxIdleEvent& event) {
        if (wxStatusBar* b = frame.GetStatusBar()) showLockStates(*b, currentLockStates());
        // Without Skip, other idle handling for the frame would not run.
        event.Skip();
    });
    return bar;
}

void bindBarToggles(wxFrame& frame) {
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { toggleBar(frame, frame.GetToolBar()); },
        kIdViewToolbar);
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { toggleBar(frame, frame.GetStatusBar()); },
        kIdViewStatusBar);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& e) {
            e.Check(frame.GetToolBar() && frame.GetToolBar()->IsShown());
        },
        kIdViewToolbar);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& e) {
            e.Check(frame.GetStatusBar() && frame.GetStatusBar()->IsShown());
        },
        kIdViewStatusBar);
}

}  // namespace app

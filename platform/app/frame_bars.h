#pragma once

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/string.h>

// The bars every program frame has: a status bar with the message pane and
// the Caps Lock, Num Lock and Scroll Lock indicators, and the View menu
// commands that show and hide the toolbar and the status bar.
namespace app {

// wx has no stock ids for these two; menu ids must stay below 32767.
inline constexpr int kIdViewToolbar = wxID_HIGHEST + 1;
inline constexpr int kIdViewStatusBar = wxID_HIGHEST + 2;
// Standard prompts of the two commands.
inline constexpr char kViewToolbarPrompt[] = "Show or hide the toolbar\nToggle ToolBar";
inline constexpr char kViewStatusBarPrompt[] = "Show or hide the status bar\nToggle StatusBar";

// Pane 0 shows idleText and the menu and toolbar prompts; panes 1 to 3 show
// "CAP", "NUM" and "SCRL" while the lock is on (checked whenever the program
// goes idle). Returns the new status bar.
wxStatusBar* createIndicatorStatusBar(wxFrame& frame, const wxString& idleText);

// The texts panes 1 to 3 show for the given lock states (empty when off).
struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};
void showLockStates(wxStatusBar& bar, const LockStates& states);

// Binds kIdViewToolbar and kIdViewStatusBar on frame: each shows or hides its
// bar, and its check mark says whether the bar is shown.
void bindBarToggles(wxFrame& frame);

}  // namespace app

#pragma once

#include <wx/docview.h>

// Terrava's main window: 820 x 613 pixels, the menus of terravaMenus(), a
// toolbar of 25 x 25 pictures at the top, and a status bar with the message
// pane and the CAP, NUM and SCRL indicators.
class CMainFrame : public wxDocParentFrame {
public:
    explicit CMainFrame(wxDocManager* manager);

    // Builds the menus, bars and keys. False when the toolbar or the status
    // bar cannot be made; the window must not be used then.
    bool OnCreate();

    wxMenu* fileMenu() const;
};

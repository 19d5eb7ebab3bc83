#pragma once

#include "platform/app/main_frame.h"

// Isoline's main window: 640 x 480 pixels, the menus "&File", "&Edit", "&View" and "&About",
// a toolbar of 16 x 16 pictures at the top, and a status bar with the message pane (where
// the view also writes the position and value under the pointer) and the CAP, NUM and SCRL
// indicators. Cut, Copy and Paste are shown but never enabled.
class CMainFrame : public app::MainFrame {
public:
    explicit CMainFrame(wxDocManager* manager);

    bool OnCreate() override;
};

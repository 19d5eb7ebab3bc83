#pragma once

#include "platform/app/main_frame.h"

// Terrava's main window: 820 x 613 pixels, the menus, keys and toolbar of
// frame_tables.h (25 x 25 pictures), and a status bar with the message
// pane and the CAP, NUM and SCRL indicators.
class CMainFrame : public app::MainFrame {
public:
    explicit CMainFrame(wxDocManager* manager);
};

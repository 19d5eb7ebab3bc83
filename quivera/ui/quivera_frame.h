#pragma once

#include "platform/app/main_frame.h"

// Quivera's main window: the menus, keys, toolbar and status bar of
// quivera::quiveraFrame(), with the Edit menu's commands (and their buttons) shown
// greyed out, since the program has nothing to cut, copy, paste or undo.
class CMainFrame : public app::MainFrame {
public:
    explicit CMainFrame(wxDocManager* manager);

    bool OnCreate() override;
};

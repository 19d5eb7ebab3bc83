#pragma once

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

#include "platform/app/main_frame.h"
#include "platform/app/recent_files.h"

// What the menus and the toolbar show, as the GUI tests compare it.

// A menu's item labels in order, with their shortcuts ("&Open...\tCtrl+O"),
// "-" standing for a separator.
std::vector<wxString> menuLabels(const wxMenu& menu);

// A toolbar's command ids in order, 0 standing for a separator.
std::vector<int> toolOrder(const wxToolBar& tools);

// A menu's labels as the frame's description lists them (the same form as menuLabels).
std::vector<wxString> tableMenuLabels(const app::MenuSpec& menu,
                                      std::span<const app::Command> commands);

// The window's menu bar is the description's, menu by menu: the titles, each item's label,
// check mark (or none) and prompt; and the key each label names is in the description's
// accelerator table for that command.
void expectMenusFollowTheTable(const wxMenuBar& bar, const app::FrameDescription& frame);

// The frame's toolbar as the screen shows it: every tool fits the bar (none is left to GTK's
// overflow menu), and the picture of each tool that can be chosen now is on the screen, whole,
// left of the next one's, in the description's order.
void expectEveryToolShows(wxToolBar& bar, const app::FrameDescription& frame);

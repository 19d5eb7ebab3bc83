#pragma once

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

// What the menus and the toolbar show, as the GUI tests compare it.

// A menu's item labels in order, with their shortcuts ("&Open...\tCtrl+O"),
// "-" standing for a separator.
std::vector<wxString> menuLabels(const wxMenu& menu);

// A toolbar's command ids in order, 0 standing for a separator.
std::vector<int> toolOrder(const wxToolBar& tools);

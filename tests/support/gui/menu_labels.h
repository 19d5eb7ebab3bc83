#pragma once

#include <wx/menu.h>

#include <vector>

// A menu's item labels in order, with their shortcuts ("&Open...\tCtrl+O"),
// "-" standing for a separator.
std::vector<wxString> menuLabels(const wxMenu& menu);

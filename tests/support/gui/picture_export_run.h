#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

#include "tests/support/gui/app_run.h"

// File > Export Picture... (app::kIdExportPicture) as a user goes through it: the
// file dialog (through app::setPictureDialogHook, as GTK's dialog gives nothing back
// unless it is shown) answered with path and the kind chosen in its filter (0 PNG, 1 SVG,
// 2 PDF), a question before replacing a file answered with replaceAnswer.
struct PictureExportRun {
    std::vector<wxString> dialogTitles;  // each file dialog's message (its title)
    std::vector<wxString> filters;       // each file dialog's wildcard
    std::vector<std::string> messages;   // every message box's text
};
PictureExportRun exportPictureThroughMenu(AppRun& run, const std::string& path, int filterIndex = 0,
                                          int replaceAnswer = wxYES);

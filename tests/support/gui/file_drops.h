#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <string>
#include <vector>

// Dropping files onto a window, as a file manager does, in two strengths.

// A real drag-and-drop exchange through the X server: the test takes the part
// of the dragging program on a connection of its own (an XdndEnter, an
// XdndPosition and an XdndDrop sent to the window under `at`, the dragged
// selection answered with the files as a text/uri-list), so the drop travels
// through the toolkit to the window's drop target. Returns whether the
// exchange finished with the drop accepted; what the drop started has run.
bool dragAndDropFiles(wxWindow& window, wxPoint at, const std::vector<std::string>& paths);

// The same files handed straight to the window's own drop target, as the
// toolkit would after a drop; what the drop started has run. False when the
// window accepts no files.
bool dropFilesOnTarget(wxWindow& window, const std::vector<std::string>& paths);

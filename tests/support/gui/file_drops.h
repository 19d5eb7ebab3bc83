#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "tests/support/gui/app_run.h"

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

// The files of expectDropsOpenAsFileOpen: two that open and look different,
// and one that does not open.
struct DropExamples {
    std::string good;
    std::string other;
    std::string bad;
};

// Checks on a program's run that files dropped for real onto window (the
// view's window) do what File > Open does with them: the good file shows the
// same title, recent list and picture on the screen as when File > Open
// opened it; the bad one gives the same one message as File > Open and
// changes nothing. messages catches the program's message boxes.
void expectDropsOpenAsFileOpen(AppRun& run, wxWindow& window, const DropExamples& files,
                               MessageCatcher& messages);

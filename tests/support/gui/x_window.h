#pragma once

#include <optional>
#include <string>

#include "tests/support/program_run.h"

// Finding a program's window through the X server itself (Xlib), not through
// anything the program reports: end-to-end tests start the built program and
// look for its window by title.

struct XWindowFound {
    int width = 0;  // the window's size as the server has it
    int height = 0;
};

// Waits until a viewable window titled `title` appears on the display in
// $DISPLAY, for at most `seconds` and only while program runs; nothing when it
// does not (or there is no display, which fails the test).
std::optional<XWindowFound> waitForWindow(const std::string& title, const RunningProgram& program,
                                          int seconds = 20);

#pragma once

#include <cstdio>
#include <optional>

#include "terrava/view/command_line.h"

// The command line carried out without a window, after parseCommandLine: it stands on
// both the options (command_line.h) and the exports (headless_export.h).
namespace terrava {

// The whole command line of the program while it has no window: help, version, usage errors
// (status 2) and the exports as runWithoutWindow; a command line that would open the window
// is told that this build has none (status 1).
int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// Everything the command line does without a window: --help and --version
// (to out), usage errors (to err, status 2) and the exports. Returns the exit
// status, or nothing when the window is to open.
std::optional<int> runWithoutWindow(const CommandLineResult& parsed, std::FILE* out,
                                    std::FILE* err);

}  // namespace terrava

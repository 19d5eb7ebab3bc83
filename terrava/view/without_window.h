#pragma once

#include <cstdio>
#include <optional>

#include "terrava/view/command_line.h"

// The command line carried out without a window, after parseCommandLine: it stands on
// both the options (command_line.h) and the exports (headless_export.h).
namespace terrava {

// Everything the command line does without a window: --help and --version
// (to out), usage errors (to err, status 2) and the exports. Returns the exit
// status, or nothing when the window is to open.
std::optional<int> runWithoutWindow(const CommandLineResult& parsed, std::FILE* out,
                                    std::FILE* err);

}  // namespace terrava

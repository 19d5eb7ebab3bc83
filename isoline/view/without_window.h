#pragma once

#include <cstdio>
#include <optional>

#include "isoline/view/command_line.h"

// The command line carried out without a window, after parseCommandLine: it stands on both
// the options (command_line.h) and the exports (headless_export.h).

namespace isoline {

// The whole command line of the program while it has no window: help, version, usage errors
// (status 2, also when nothing is to be written), then runExport.
int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// Everything the command line does before a window could open: help, version, usage errors
// (status 2; options other than FILE without an output among them), then runExport. Returns
// the exit status, or nothing when the window is to open with the command line's FILE.
std::optional<int> runWithoutWindow(const CommandLineResult& line, std::FILE* out, std::FILE* err);

}  // namespace isoline

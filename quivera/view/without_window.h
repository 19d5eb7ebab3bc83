#pragma once
// The command line carried out without a window, after parseCommandLine: it stands on
// both the options (command_line.h) and the exports (headless_export.h).

#include <cstdio>
#include <optional>

#include "quivera/view/command_line.h"

namespace quivera {

// The whole program without a window: help, version, usage errors (exit 2), or the
// exports (exit 0, or 1 when the file, a value or an output cannot be used). The
// translator's trace and "-" outputs go to the standard output; messages to err as
// "quivera: message".
int runCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// Everything the command line does before a window could open: help, version, usage errors
// (exit 2; options other than FILE without an export among them), then the exports.
// Returns the exit status, or nothing when the window is to open with options.file.
std::optional<int> runWithoutWindow(const CommandLineResult& line, std::FILE* out, std::FILE* err);

}  // namespace quivera

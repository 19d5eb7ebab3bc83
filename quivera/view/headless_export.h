#pragma once
// The exports of quivera, without any window or display: the program starts as it
// always does, reads the field file, applies the parameter options as the dialog's OK
// would, replays the view's commands and mouse, and writes the picture and the table
// of the one field that results.

#include <cstdio>
#include <string>

#include "quivera/view/command_line.h"
#include "quivera/view/quivera_view.h"

namespace quivera {

// Runs the exports of a well-formed command line. The translator's trace goes to out
// when asked for; problems go to err as "quivera: message" (a file's as
// "quivera: FILE: reason", with the detail of a malformed one). Returns the exit
// status: 0, or 1 when the file, a value or an output cannot be used; then nothing is
// written. Output files must not exist yet: they are never replaced; "-" is the
// standard output.
int runExport(const QuiveraOptions& options, std::FILE* out, std::FILE* err);

// File > Export Picture: the view's picture at its client size, as the window shows it,
// written to path, a new file, as PNG, SVG or PDF by the name's extension. Returns "" or
// why it failed (the name is in the text).
std::string writePictureFile(QuiveraView& view, const std::string& path);

}  // namespace quivera

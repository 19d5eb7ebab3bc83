#pragma once
// A picture written to an output file in the format its name asks for: PNG, SVG or PDF
// by the extension (gdi::pictureFormatOf), the one way every program's exports and
// File > Export Picture write one.

#include <string>

#include "platform/cli/output_file.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/vector/picture_export.h"

namespace cli {

// Writes the picture painted by paint, of size, into output (created, not yet
// committed) in the format of output's name; a name without one (the standard output)
// gets PNG. A painter that throws std::bad_alloc, or returns no pixels, fails as
// "not enough memory for the picture". Returns "" or "cannot write 'PATH': why".
std::string writePictureOutput(OutputFile& output, gdi::Size size,
                               const gdi::PicturePainter& paint);

// The picture as a new file at path, complete or not at all: the format by path's
// extension (a name without one is refused before anything is created), the output
// file, the picture, the commit. Returns "" or why it failed (the name is in the text).
std::string writePictureFile(const std::string& path, gdi::Size size,
                             const gdi::PicturePainter& paint);

}  // namespace cli

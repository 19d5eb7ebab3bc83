#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "platform/cli/output_file.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/command_line.h"
#include "terrava/view/terrava_view.h"

// The export mode of terrava: the drawing as PNG and the isolines as CSV,
// written without any window or display.
namespace terrava {

// Writes the header "value,x1,y1,x2,y2" and one row per oriented isoline
// segment (levels, then user levels; cells ix outer, iy inner), every number
// printed with "%.17g". Returns false on a write error.
bool writeIsolineCsv(std::FILE* out, const GridFunction& grid, bool useParabolic,
                     std::span<const double> userLevels);

// Writes the shades of the grid's nodes in the light (--export-relief) as a GeoTIFF with
// the grid's georeferencing into out; "" or the reason it failed.
std::string writeReliefGeoTiff(cli::OutputFile& out, GridFunction& grid,
                               const raster::ReliefLight& light);

// Loads options.file (a data file or a raster shown with the options' levels,
// colours, size and band; or the built-in sample), sets up the view from
// the options and writes the requested files. An existing file is never
// overwritten, and nothing is written when the data file does not load.
// Errors go to err as "terrava: reason". Returns the exit status: 0, or 1
// when the input cannot be used or an output cannot be written. A reduced
// raster's notice goes to err too ("terrava: FILE: read at 1:k: ...").
int runExport(const TerravaOptions& options, std::FILE* err);

// The part of runExport after the load: a view of document set up from the options, and
// the requested files written. Returns "" or why it failed.
std::string exportDocument(TerravaDocument& document, const TerravaOptions& options);

// File > Export Picture: the view's whole drawing (pictureSize), as the window
// shows it, written to path, a new file, as PNG, SVG or PDF by the name's
// extension. Returns "" or why it failed (the name is in the text).
std::string writePictureFile(TerravaView& view, const std::string& path);

}  // namespace terrava

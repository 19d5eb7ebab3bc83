#pragma once

#include <cstdio>

#include "isoline/view/command_line.h"

// --frames: every step (band) of a raster, or those of --frame-range, each written as the
// picture `--band K --range LO,HI --export NAME` writes of it (with the same display
// options and view actions), in one process and on several threads. LO,HI is --range, or
// else the range of the valid values of every step, so that all frames share one legend;
// it is said on standard error ("isoline: sst.nc: the frames' range: 20.5,31.25"). No
// frame file is overwritten: when one of the names is taken nothing is written, and a run
// that fails removes the frames it wrote. Progress goes to standard error as
// "frame 12/64".
namespace isoline {

// Returns the exit status: 0, 1 when the raster or a frame cannot be used or written, 2
// for an option that does not apply to the file.
int runFrames(const IsolineOptions& options, std::FILE* out, std::FILE* err);

}  // namespace isoline

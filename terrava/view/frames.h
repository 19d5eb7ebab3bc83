#pragma once

#include <cstdio>

#include "terrava/view/command_line.h"

// --frames: every step (band) of a raster, or those of --frame-range, each written as the
// picture `--band K --range LO,HI --export NAME` writes of it, in one process and on
// several threads. LO,HI is --range, or else the range of the valid values of every step
// of the raster, so that all frames share one legend; it is said on standard error
// ("terrava: sst.nc: the frames' range: 20.5,31.25"), so that other runs can share it.
// No frame file is overwritten: when one of the names is taken nothing is written, and a
// run that fails removes the frames it wrote. Progress goes to standard error as
// "frame 12/64".
namespace terrava {

// Returns the exit status: 0, or 1 when the raster or a frame cannot be used or written.
int runFrames(const TerravaOptions& options, std::FILE* err);

}  // namespace terrava

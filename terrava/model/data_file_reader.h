#pragma once

#include <string>
#include <string_view>

#include "terrava/model/grid_function.h"
#include "terrava/model/grid_limits.h"

// The Terrava data file: line-oriented text, read only.
//
// Glossary:
//   data line    - a line that is neither empty nor starts with "/" (a comment);
//                  only data lines count, in this order: drawing size, x range,
//                  y range, level count L, L + 1 colour lines, node counts, then
//                  one node value per line, column by column from x = xMin, each
//                  column from y = yMin upwards.
//   line end     - a line feed, or a carriage return followed by a line feed.
//   format error - anything the file cannot be read as: "Wrong file format!",
//                  with the line and what was expected there.
namespace terrava {

inline constexpr const char* kWrongFileFormat = "Wrong file format!";

struct GridReadResult {
    bool ok = false;
    std::string reason;  // why the text cannot be used; empty on success
    int line = 0;        // the line (1 = first) where reading stopped; 0 when no line is to blame
    std::string detail;  // what that line should have held ("expected ...")
    GridFunction grid;   // the function read, levels computed, no map images
};

// Reads a whole data file held in memory. Nothing outside the result is touched,
// so a caller swaps the new function in only after a fully successful read.
// Sizes beyond limits are refused with a message naming the limit.
GridReadResult readGridFile(std::string_view text, const GridLimits& limits = {});

}  // namespace terrava

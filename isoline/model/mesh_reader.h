#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

#include "isoline/model/mesh.h"

// Glossary:
//   mesh file  text, one item per line: the level count L, two header lines not used, the
//              highest x index NX, the highest y index NY, the NX + 1 x coordinates, the
//              NY + 1 y coordinates, then the node values column by column (x outer, y inner)
//   reason     what was wrong with a file that builds no mesh, with its line number

namespace isoline {

struct MeshReadResult {
    std::unique_ptr<Mesh> mesh;  // null when the file cannot be used
    int levelCount = 0;          // L, at least 1 when mesh is set
    std::string reason;          // why there is no mesh; empty on success

    bool ok() const { return mesh != nullptr; }
};

// The most levels a file (or --levels) may ask for, as many as Terrava's: every level
// costs a pass over the whole window and its isolines, and a picture of 10,000 levels on a
// noisy raster of 512 x 512 nodes already takes half a minute (1,000,000 took minutes).
inline constexpr int maxLevelCount = 10000;
// The most nodes a mesh may have, (NX + 1) x (NY + 1): the mesh and the copies the
// view keeps of it then stay well under 1 GB.
inline constexpr long maxNodeCount = 16'777'216;

// Reads a mesh file. Numbers convert as the C library's "%d" and "%f" do in the C locale,
// whatever the process locale: leading blanks skipped, text after the number ignored,
// coordinates and values to the nearest float, "." the decimal point. A
// file builds no mesh when a line holds no number, L, NX or NY is below 1, the coordinates
// are not strictly increasing or span more than single precision holds, a number is not
// finite, the mesh has more than maxNodeCount nodes, or the file ends before the last
// value; memory exhaustion on a huge size is reported the same way. A UTF-8 byte-order
// mark before the first line is skipped.
//
// The node values are read in blocks of blockSize bytes, each split at a line feed and its
// halves parsed at once on two threads (threads 2 or more; 0: where the block is large and
// there are processors to spare), and laid out row by row on `threads` threads (0: two for a
// large mesh); so only a block of the text is held at a time, never the whole file.
inline constexpr std::size_t meshBlockSize = std::size_t{4} << 20;
MeshReadResult readMesh(std::istream& in, std::size_t blockSize = meshBlockSize, int threads = 0);
MeshReadResult readMeshFile(const std::string& path);

}  // namespace isoline

#pragma once

#include <string>

#include "isoline/model/mesh_document.h"

// What the Isoline view writes into the status bar's message pane.

namespace isoline {

// The world units between two neighbouring pixels of the map, along x and along y; 0 where
// not known.
struct PixelSize {
    double x = 0.0;
    double y = 0.0;
};

// The status-bar text of a mouse move: "Position: (%.3f, %.3f) Value: %.3f", the position
// with more decimals where "%.3f" would give two neighbouring pixels the same text
// (base::decimalsToTellApart), the value as base::statusValueLabel writes it (a non-zero
// value never reads as zero, a huge one in its short form).
std::string positionText(float x, float y, float value, PixelSize pixel = {});

// The same over a raster: the position with the raster's units when they are known (six
// decimals for degrees), "no data" for the value in a hole, and the reduction when the
// raster was read reduced: "Position: (%.3f, %.3f) m Value: no data (shown at 1:k)"; a
// position that no number of decimals tells from its neighbour's, or that would read as
// zero or run too long, in its short form (base::positionLabel). For a mesh file,
// positionText.
std::string positionText(float x, float y, float value, const MeshSource& source,
                         PixelSize pixel = {});

// What the status bar says when a mesh is loaded: the reduction of a raster read reduced
// ("Raster shown at 1:k (...)"), else nothing.
std::string loadedText(const MeshSource& source);
// What a zoom window shows of a raster read reduced: "Window shown at 1:1, read again from the
// raster" when it was read again in detail, else loadedText; empty for anything else.
std::string windowText(const MeshSource& source);
// While a zoom window's detail is read: "Reading the window at 1:1...".
std::string readingWindowText(const std::string& level);

}  // namespace isoline

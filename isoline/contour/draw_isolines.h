#pragma once

#include <span>

#include "isoline/contour/build_type.h"
#include "isoline/contour/path_sink.h"
#include "isoline/model/mesh_window.h"

// Glossary:
//   level     the value an isoline follows
//   cell      the rectangle between xs[k]..xs[k + 1] and ys[j - 1]..ys[j]; its corners are
//             c0 lower left, c1 lower right, c2 upper right, c3 upper left, with values z0..z3
//   crossed   a side a->b of a cell is crossed by L when za <= L < zb or zb < L <= za
//   split     the cell cut by its diagonals into four triangles around its centre M
//   hole      a cell with a NaN corner (a raster's no-data node): no isoline enters it
//
// Isolines are built cell by cell from the node values and linear interpolation along cell
// and triangle sides, and handed to the sink segment by segment; they are not joined. A
// crossing point is computed in double and rounded once to float.

namespace isoline {

struct IsolineCell {
    float xl, xr, yb, yt;  // xs[k], xs[k + 1], ys[j - 1], ys[j]
    float z0, z1, z2, z3;  // lower left, lower right, upper right, upper left
};

struct IsolineVertex {
    double x, y;  // the cell centre is not rounded to float
    float z;
};

// The isolines of levels[0..n-1], then of the extra level when there is one (with
// beginExtraLevel before it), over every cell of the window from the bottom row up and left
// to right. A cell whose corners all lie above or all below a level costs a few comparisons,
// and a block of such cells along a row one comparison. Allocates once per call, for the
// value ranges of the blocks.
void drawIsolines(const MeshWindow& window, std::span<const float> levels, bool hasExtraLevel,
                  float extraLevel, BuildType buildType, PathSink& sink);

// One cell in QuadsAndTriangles: a cell with exactly two crossed sides gets one segment
// between their crossing points, a cell with three or more is split into triangles, and a
// cell with fewer gets nothing.
void drawQuadIsoline(const IsolineCell& cell, float level, PathSink& sink);

// One cell in TrianglesOnly: the triangles (M, c0, c3), (M, c0, c1), (M, c2, c1), (M, c2, c3).
void drawCellTriangles(const IsolineCell& cell, float level, PathSink& sink);

// One triangle: a side lying on the level is drawn whole, and the level's crossings of the
// sides are joined in side order; a vertex at the level counts as below it.
void drawTriangleIsoline(const IsolineVertex& v0, const IsolineVertex& v1, const IsolineVertex& v2,
                         float level, PathSink& sink);

}  // namespace isoline

#pragma once

namespace isoline {

// How the isolines of a cell are built (see draw_isolines.h).
enum class BuildType : int {
    TrianglesOnly = 0,      // every cell is cut into four triangles
    QuadsAndTriangles = 1,  // a cell with exactly two crossed sides gets one straight segment
};

}  // namespace isoline

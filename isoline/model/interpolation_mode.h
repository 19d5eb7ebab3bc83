#pragma once

namespace isoline {

// How a value between the nodes is computed inside one mesh cell (see cell_value.h).
enum class InterpolationMode : int {
    TriangleBarycentric = 0,  // four triangles around the cell centre, area weights
    QuadBilinear = 1,         // bilinear over the whole cell
    TriangleBilinear = 2,     // four triangles, linear along the ray from the centre
};

}  // namespace isoline

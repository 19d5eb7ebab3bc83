#pragma once

#include <cstddef>

// Glossary:
//   node    a point (xs[i], ys[j]) with one value
//   cell    the rectangle xs[i - 1]..xs[i] by ys[j - 1]..ys[j]
//   window  the rectilinear mesh that is shown; after a zoom its outer lines are the zoom edges

namespace isoline {

// A read-only view of the arrays of a rectilinear mesh. It borrows the arrays of a Mesh and
// is valid until the next setWindow or until the Mesh goes away.
struct MeshWindow {
    int columnCount = 0;            // number of x coordinates, at least 2
    int rowCount = 0;               // number of y coordinates, at least 2
    const float* xs = nullptr;      // strictly increasing
    const float* ys = nullptr;      // strictly increasing
    const float* values = nullptr;  // rowCount rows of columnCount values, row j at y = ys[j]

    const float* row(int j) const { return values + static_cast<std::size_t>(j) * columnCount; }
    float value(int j, int i) const { return row(j)[i]; }
};

}  // namespace isoline

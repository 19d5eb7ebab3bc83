#pragma once

#include <cmath>
#include <vector>

#include "isoline/contour/colour_scale.h"
#include "isoline/model/mesh.h"

// The benchmark field, shared with contourpy_compare.py, which builds the same grid: n x n
// nodes on [-3, 3] squared, z = sin(1.7 x) cos(1.3 y) + 0.15 x y, computed in double from the
// float coordinates and stored as float; the levels are the colour scale's.
namespace isoline::bench {

inline Mesh benchMesh(int n) {
    std::vector<float> coords(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        coords[i] = static_cast<float>(-3.0 + 6.0 * i / (n - 1));
    }
    std::vector<float> values(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j) {
        const double y = coords[j];
        for (int i = 0; i < n; ++i) {
            const double x = coords[i];
            values[static_cast<std::size_t>(j) * n + i] =
                static_cast<float>(std::sin(1.7 * x) * std::cos(1.3 * y) + 0.15 * x * y);
        }
    }
    return Mesh(coords, coords, std::move(values));
}

inline std::vector<float> benchLevels(const Mesh& mesh, int n) {
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    ColourScale(&mesh).build(n, colours, levels);
    return levels;
}

}  // namespace isoline::bench

#pragma once

// Glossary:
//   world units  the units of the mesh coordinates as the file gives them
//   world rect   a rectangle in world units: mesh bounds, zoom windows, zoom history entries

namespace isoline {

// (x0, y0) is the lower left corner and (x1, y1) the upper right corner.
struct WorldRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

}  // namespace isoline

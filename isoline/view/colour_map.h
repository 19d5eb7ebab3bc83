#pragma once

#include <span>

#include "isoline/model/mesh.h"
#include "isoline/view/view_transform.h"
#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// Glossary:
//   colour map  every pixel of the map panel in the colour of the value at its world point:
//               (x, y) = toWorld(px, py), v = valueAt(x, y) in the mesh's mode, and
//               colours[the first i with levels[i] > v, or n]; NaN, the value in a hole
//               (a cell with a no-data corner), gets gdi::kNoDataColor in every mode
//   area        the pixels to fill: the panel rectangle within the clip
//
// The per-pixel rule is followed to the bit, but the work that does not depend on both
// coordinates is done once: each pixel column's world x, mesh column and local coordinate,
// each pixel row's world y, mesh row and local coordinate, the triangle bilinear mode's ray
// ratio per column and per row (in each of the four triangles it depends on one coordinate),
// and, while consecutive rows stay in one mesh row, the quad mode's edge values per column (a
// step down one mesh row reuses the row above's lower corners and edge values). The colour of a run
// of values within one colour's interval is looked up once for the run. Rows are shared out among
// threads in contiguous bands; each pixel's value is computed alone, so any number of threads gives
// the same picture.

namespace isoline {

// Fills area (which the caller has clipped to the surface) by the rule above; the transform
// maps the panel's pixel rectangle onto the mesh window. colours holds levels.size() + 1
// colour words. threads < 1 means one per processor.
void drawColourMap(gdi::Surface& surface, const gdi::Rect& area, const ViewTransform& transform,
                   const Mesh& mesh, std::span<const gdi::ColorWord> colours,
                   std::span<const float> levels, int threads);

}  // namespace isoline

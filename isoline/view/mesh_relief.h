#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "isoline/model/mesh.h"
#include "isoline/model/raster_mesh.h"
#include "isoline/view/view_transform.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/raster/relief.h"

// Glossary:
//   relief  the shades of the nodes of the document's whole mesh (raster/relief.h), in one
//           light, and the map's colours blended with them pixel by pixel: each pixel takes the
//           shade between the four nodes of the whole mesh's cell under its world point
//           (bilinear); a pixel in a hole or off the mesh keeps its colour
//
// A raster's nodes are shaded in its exact coordinates and in metres along the ground (its
// projection's unit, or a degree's metres scaled by the cosine of the latitude); a mesh file's
// coordinates are taken as metres.

namespace isoline {

class MeshRelief {
public:
    // The shades of mesh's whole mesh in light, computed again only when the mesh or the
    // light changed since, and the blend's table; threads share the rows (at least one).
    void update(const Mesh& mesh, const MeshSource& source, const raster::ReliefLight& light,
                raster::ReliefBlend blend, int threads);
    // Forgets the shades (a new mesh or step).
    void clear();
    bool empty() const { return shade_.empty(); }
    const raster::ReliefShade& shade() const { return shade_; }
    std::span<const double> xs() const { return xs_; }
    std::span<const double> ys() const { return ys_; }

    // Blends the pixels of area of surface, which transform maps to the world, with the shade
    // in the blend of the last update. Calls on disjoint areas may run at the same time.
    void blend(gdi::Surface& surface, const gdi::Rect& area, const ViewTransform& transform) const;

private:
    raster::ReliefShade shade_;
    std::vector<double> xs_, ys_;
    const float* values_ = nullptr;  // the whole mesh's values the shades are of
    raster::ReliefLight light_;
    std::optional<raster::ReliefBlender> blender_;
};

}  // namespace isoline

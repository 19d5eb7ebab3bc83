/*
 * Keeps one shade for each node of the whole mesh and mixes the shades into the map's pixels.
 * update prepares both the shades and the blender, so it has to come before blend, which draws
 * nothing until they exist. Between updates the shades are reused as long as the light and the
 * address of the mesh values stay the same; values rewritten at the same address go unnoticed
 * unless clear is called first.
 */
#include "isoline/view/mesh_relief.h"

#include <algorithm>

namespace isoline {

void MeshRelief::update(const Mesh& mesh, const MeshSource& source,
                        const raster::ReliefLight& light, raster::ReliefBlend blend, int threads) {
    // A new blend mode replaces only the blender; the shades do not depend on it and survive.
    if (!blender_ || blender_->blend() != blend) blender_.emplace(blend);
    const MeshWindow whole = mesh.wholeMesh();
    const bool sameLight = light.azimuth == light_.azimuth && light.altitude == light_.altitude &&
                           light.zFactor == light_.zFactor &&
                           light.multidirectional == light_.multidirectional;
    if (!shade_.empty() && whole.values == values_ && sameLight) return;
    // Clearing comes before the size test so that a mesh under 2 x 2 nodes leaves no old shades
    // for blend to use.
    clear();
    if (whole.columnCount < 2 || whole.rowCount < 2) return;
    // The source's coordinates serve only when there is one for each column and row of the mesh;
    // otherwise shades and positions would not pair up, and the mesh's own coordinates are taken.
    const bool exact = source.raster &&
                       source.nodeXs.size() == static_cast<std::size_t>(whole.columnCount) &&
                       source.nodeYs.size() == static_cast<std::size_t>(whole.rowCount);
    if (exact) {
        xs_ = source.nodeXs;
        ys_ = source.nodeYs;
    } else {
        xs_.assign(whole.xs, whole.xs + whole.columnCount);
        ys_.assign(whole.ys, whole.ys + whole.rowCount);
    }
    const raster::ReliefGround ground{.geographic = source.raster && source.geographic,
                                      .metresPerUnit = source.raster ? source.metresPerUnit : 1.0};
    shade_.shade = raster::shadeNodes(raster::NodeValues<float>{whole.values, 1, whole.columnCount},
                                      xs_, ys_, ground, light, std::max(1, threads));
    shade_.columns = whole.columnCount;
    shade_.rows = whole.rowCount;
    values_ = whole.values;
    light_ = light;
}

void MeshRelief::clear() {
    shade_ = raster::ReliefShade();
    xs_.clear();
    ys_.clear();
    values_ = nullptr;
}

void MeshRelief::blend(gdi::Surface& surface, const gdi::Rect& area,
                       const ViewTransform& transform) const {
    if (shade_.empty() || area.isEmpty() || !blender_) return;
    // A column's place among the nodes depends on x alone, so it is found once and shared by the
    // rows: an area of 100 x 50 pixels takes 150 lookups, not two for each of 5000 pixels.
    std::vector<raster::ShadePlace> columns(static_cast<std::size_t>(area.width()));
    for (int px = area.left; px < area.right; ++px)
        columns[static_cast<std::size_t>(px - area.left)] =
            raster::shadePlace(xs_, transform.toWorldX(px));
    for (int py = area.top; py < area.bottom; ++py) {
        const raster::ShadePlace row = raster::shadePlace(ys_, transform.toWorldY(py));
        raster::blendRow(surface.scanline(py) + area.left, columns.size(), shade_, columns, row,
                         *blender_);
    }
}

}  // namespace isoline

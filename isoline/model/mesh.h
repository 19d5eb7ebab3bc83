#pragma once

#include <span>
#include <vector>

#include "isoline/model/interpolation_mode.h"
#include "isoline/model/mesh_window.h"
#include "isoline/model/world_rect.h"

// Glossary:
//   whole mesh  the coordinates and node values as read from the file
//   window      the part of the whole mesh that is shown after zooming. It is itself a
//               rectilinear mesh: its outer coordinates are the zoom edges, its inner
//               coordinates the mesh lines strictly inside, its inner values the file's values
//               and its border values interpolated in the mode current when it was set
//   border      the nodes on the outer rows and columns of the window

namespace isoline {

class Mesh {
public:
    // Takes the coordinates and the values (rowCount rows of columnCount values, row j at
    // y = ys[j]); the window is the whole mesh and the mode QuadBilinear. The caller
    // guarantees at least two strictly increasing coordinates in each direction and
    // xs.size() * ys.size() values (the reader checks this).
    Mesh(std::vector<float> xs, std::vector<float> ys, std::vector<float> values);

    // A copy sees only the source's window: the window becomes the copy's whole mesh.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;
    ~Mesh() = default;

    // The window's arrays. They are not copies: do not keep them past the next setWindow.
    std::span<const float> getColumns() const { return activeXs(); }
    std::span<const float> getRows() const { return activeYs(); }
    std::span<const float> getValues() const { return activeValues(); }
    MeshWindow window() const;
    // The whole mesh, which setWindow cuts from.
    MeshWindow wholeMesh() const;

    // (xs[0], ys[0], xs[last], ys[last]) of the window.
    WorldRect getBounds() const;

    void setInterpolationMode(InterpolationMode mode) { interpolationMode = mode; }
    InterpolationMode getInterpolationMode() const { return interpolationMode; }

    // The interpolated value at (x, y) on the window; 0 outside it (its edges are inside).
    float valueAt(float x, float y) const;

    // Cuts a new window from the whole mesh. rect is clamped to the whole mesh and the clamped
    // corners are written back. An inverted rect, one holding NaN, or one of zero width or
    // height after clamping leaves the window as it was.
    void setWindow(WorldRect& rect);

private:
    const std::vector<float>& activeXs() const { return windowOwned ? xs : fullXs; }
    const std::vector<float>& activeYs() const { return windowOwned ? ys : fullYs; }
    const std::vector<float>& activeValues() const { return windowOwned ? values : fullValues; }

    // The window; empty while windowOwned is false, when the whole mesh is the window.
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> values;
    InterpolationMode interpolationMode = InterpolationMode::QuadBilinear;
    std::vector<float> fullXs;
    std::vector<float> fullYs;
    std::vector<float> fullValues;
    bool windowOwned = false;
};

// valueAt on any rectilinear mesh: the cell is found by binary search, and a point on an
// inner mesh line belongs to the cell below it (left of it). Allocates nothing.
float meshValueAt(const MeshWindow& mesh, InterpolationMode mode, float x, float y);

}  // namespace isoline

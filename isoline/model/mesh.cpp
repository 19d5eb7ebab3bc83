#include "isoline/model/mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

#include "isoline/model/cell_value.h"
#include "platform/base/pixel_allocator.h"

namespace isoline {

namespace {

MeshWindow viewOf(const std::vector<float>& xs, const std::vector<float>& ys,
                  const std::vector<float>& values) {
    return MeshWindow{static_cast<int>(xs.size()), static_cast<int>(ys.size()), xs.data(),
                      ys.data(), values.data()};
}

// The smallest index i >= 1 with v <= coords[i], or count when there is none.
int firstNotBelow(const float* coords, int count, float v) {
    return static_cast<int>(std::lower_bound(coords + 1, coords + count, v) - coords);
}

// One axis of a window cut from the whole mesh: the clamped edges, every mesh line strictly
// between them, and where those mesh lines start in the whole mesh.
struct AxisCut {
    std::vector<float> coords;
    int firstInner = 0;  // index in the whole mesh of coords[1]
};

AxisCut cutAxis(const std::vector<float>& full, float lo, float hi) {
    const int count = static_cast<int>(full.size());
    const int a = firstNotBelow(full.data(), count, lo);
    const int b = firstNotBelow(full.data(), count, hi);
    const int s = full[a] != lo ? 1 : 0;
    const int windowCount = b - a + 1 + s;
    AxisCut cut;
    cut.coords.resize(static_cast<std::size_t>(windowCount));
    cut.coords.front() = lo;
    for (int k = 1; k + 1 < windowCount; ++k) {
        cut.coords[k] = full[a - s + k];
    }
    cut.coords.back() = hi;
    cut.firstInner = a - s + 1;
    return cut;
}

}  // namespace

float meshValueAt(const MeshWindow& mesh, InterpolationMode mode, float x, float y) {
    const float* xs = mesh.xs;
    const float* ys = mesh.ys;
    const int n = mesh.columnCount;
    const int m = mesh.rowCount;
    // Written so that NaN is outside too.
    if (!(x >= xs[0] && x <= xs[n - 1] && y >= ys[0] && y <= ys[m - 1])) {
        return 0.0f;
    }
    const int i = firstNotBelow(xs, n, x);
    const int j = firstNotBelow(ys, m, y);
    const float* below = mesh.row(j - 1);
    const float* above = mesh.row(j);
    return cellValue(mode, x, y, xs[i - 1], xs[i], ys[j - 1], ys[j], below[i - 1], below[i],
                     above[i - 1], above[i]);
}

namespace {

// A border node of a window: valueAt on the whole mesh, except that a point on a mesh line
// whose cell below (left) is a hole takes its value from the cell above (right). On a
// cell side every mode interpolates between the side's two ends alone, so both cells give
// the same value whenever the side has one; a valid cell next to a hole keeps its edge.
float borderValueAt(const MeshWindow& mesh, InterpolationMode mode, float x, float y) {
    const float v = meshValueAt(mesh, mode, x, y);
    if (!std::isnan(v)) {
        return v;
    }
    const float* xs = mesh.xs;
    const float* ys = mesh.ys;
    const int i = firstNotBelow(xs, mesh.columnCount, x);
    const int j = firstNotBelow(ys, mesh.rowCount, y);
    if (i >= mesh.columnCount || j >= mesh.rowCount) {
        return v;
    }
    const int iNext = x == xs[i] && i + 1 < mesh.columnCount ? i + 1 : i;
    const int jNext = y == ys[j] && j + 1 < mesh.rowCount ? j + 1 : j;
    for (const int cj : {j, jNext}) {
        for (const int ci : {i, iNext}) {
            const float* below = mesh.row(cj - 1);
            const float* above = mesh.row(cj);
            const float w = cellValue(mode, x, y, xs[ci - 1], xs[ci], ys[cj - 1], ys[cj],
                                      below[ci - 1], below[ci], above[ci - 1], above[ci]);
            if (!std::isnan(w)) {
                return w;
            }
        }
    }
    return v;
}

}  // namespace

Mesh::Mesh(std::vector<float> xs_, std::vector<float> ys_, std::vector<float> values_)
    : fullXs(std::move(xs_)), fullYs(std::move(ys_)), fullValues(std::move(values_)) {
    assert(fullXs.size() >= 2 && fullYs.size() >= 2);
    assert(fullValues.size() == fullXs.size() * fullYs.size());
}

Mesh::Mesh(const Mesh& other)
    : interpolationMode(other.interpolationMode),
      fullXs(other.activeXs()),
      fullYs(other.activeYs()) {
    // The view keeps copies of a mesh of millions of nodes.
    const std::vector<float>& v = other.activeValues();
    fullValues.reserve(v.size());
    base::adviseHugePages(fullValues.data(), fullValues.capacity() * sizeof(float));
    fullValues.assign(v.begin(), v.end());
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        // Into this mesh's own storage: a window no larger than the last needs no new memory.
        interpolationMode = other.interpolationMode;
        const std::vector<float>& x = other.activeXs();
        const std::vector<float>& y = other.activeYs();
        const std::vector<float>& v = other.activeValues();
        fullXs.assign(x.begin(), x.end());
        fullYs.assign(y.begin(), y.end());
        fullValues.assign(v.begin(), v.end());
        xs.clear();
        ys.clear();
        values.clear();
        windowOwned = false;
    }
    return *this;
}

MeshWindow Mesh::window() const {
    return viewOf(activeXs(), activeYs(), activeValues());
}

MeshWindow Mesh::wholeMesh() const {
    return viewOf(fullXs, fullYs, fullValues);
}

WorldRect Mesh::getBounds() const {
    const std::vector<float>& x = activeXs();
    const std::vector<float>& y = activeYs();
    return WorldRect{x.front(), y.front(), x.back(), y.back()};
}

float Mesh::valueAt(float x, float y) const {
    return meshValueAt(window(), interpolationMode, x, y);
}

void Mesh::setWindow(WorldRect& rect) {
    // Written so that NaN corners are refused too.
    if (!(rect.x0 <= rect.x1) || !(rect.y0 <= rect.y1)) {
        return;
    }
    const auto clamp = [](float& v, float lo, float hi) {
        if (v < lo) v = lo;
        if (v > hi) v = hi;
    };
    clamp(rect.x0, fullXs.front(), fullXs.back());
    clamp(rect.x1, fullXs.front(), fullXs.back());
    clamp(rect.y0, fullYs.front(), fullYs.back());
    clamp(rect.y1, fullYs.front(), fullYs.back());
    // A window needs two distinct coordinates each way for its cells to have an area.
    if (!(rect.x0 < rect.x1) || !(rect.y0 < rect.y1)) {
        return;
    }

    AxisCut columns = cutAxis(fullXs, rect.x0, rect.x1);
    AxisCut rows = cutAxis(fullYs, rect.y0, rect.y1);
    const int columnCount = static_cast<int>(columns.coords.size());
    const int rowCount = static_cast<int>(rows.coords.size());
    // The new values are cut from the whole mesh alone, so they go into the storage of the old
    // window; should it have to grow and fail, the old window is still whole.
    std::vector<float>& cutValues = values;
    cutValues.resize(static_cast<std::size_t>(columnCount) * rowCount);
    const MeshWindow whole = wholeMesh();

    // Inner nodes are the file's values.
    for (int r = 1; r + 1 < rowCount; ++r) {
        const float* source = whole.row(rows.firstInner + r - 1) + columns.firstInner;
        std::copy(source, source + (columnCount - 2),
                  cutValues.begin() + static_cast<std::ptrdiff_t>(r) * columnCount + 1);
    }
    // Border nodes are interpolated on the whole mesh, never on the previous window, so
    // successive windows do not accumulate interpolation.
    const auto border = [&](int r, int k) {
        cutValues[static_cast<std::size_t>(r) * columnCount + k] =
            borderValueAt(whole, interpolationMode, columns.coords[k], rows.coords[r]);
    };
    for (int k = 0; k < columnCount; ++k) {
        border(0, k);
        border(rowCount - 1, k);
    }
    for (int r = 1; r + 1 < rowCount; ++r) {
        border(r, 0);
        border(r, columnCount - 1);
    }

    xs = std::move(columns.coords);
    ys = std::move(rows.coords);
    windowOwned = true;
}

}  // namespace isoline

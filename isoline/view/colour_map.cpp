#include "isoline/view/colour_map.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "isoline/model/cell_value.h"
#include "isoline/view/colour_map_rows.h"
#include "isoline/view/level_lookup.h"
#include "isoline/view/row_bands.h"
#include "platform/gdi/colour_maps.h"

namespace isoline {

namespace {

using namespace cell_detail;
using namespace map_rows;

// The work for one mesh row, array by array so that the loops over the columns vectorise:
// the corner values each column reads, gathered first, then quad mode's edge values or the
// triangle barycentric mode's centre value (the triangle bilinear mode forms it in its pixel
// loop, from the corners that loop reads anyway).
struct QuadRow {
    std::vector<float> zLL, zLR, zUL, zUR;
    std::vector<float> top, bottom;
    std::vector<float> centre;
    explicit QuadRow(std::size_t n)
        : zLL(n), zLR(n), zUL(n), zUR(n), top(n), bottom(n), centre(n) {}
};

class MapFiller {
public:
    MapFiller(gdi::Surface& surface, const gdi::Rect& area, const ViewTransform& transform,
              const Mesh& mesh, std::span<const gdi::ColorWord> colours,
              std::span<const float> levels)
        : surface(surface),
          area(area),
          window(mesh.window()),
          mode(mesh.getInterpolationMode()),
          colours(colours),
          lookup(levels) {
        columns.reserve(static_cast<std::size_t>(area.width()));
        for (int px = area.left; px < area.right; ++px) {
            columns.push_back(locate(transform.toWorldX(px), window.xs, window.columnCount));
        }
        rows.reserve(static_cast<std::size_t>(area.height()));
        for (int py = area.top; py < area.bottom; ++py) {
            rows.push_back(locate(transform.toWorldY(py), window.ys, window.rowCount));
        }
        outside = colourOf(0.0f);
        // Quad mode: each column's x and cell sides; columns outside the window read the
        // first cell and compute a value that the colour pass replaces.
        for (const AxisPixel& c : columns) {
            const int i = c.cell == 0 ? 1 : c.cell;
            columnCell.push_back(i);
            columnX.push_back(c.cell == 0 ? window.xs[0] : c.world);
            columnLeft.push_back(window.xs[i - 1]);
            columnRight.push_back(window.xs[i]);
            columnLocal.push_back(c.local);
            columnRatio.push_back(rayRatio(c.local, 2.0));
            if (c.cell == 0) outsideColumns.push_back(static_cast<int>(columnCell.size()) - 1);
        }
    }

    // Rows area.top + first .. area.top + last - 1. quad and values hold columnCount()
    // entries each and belong to this call alone, so calls may run at the same time on
    // disjoint ranges.
    void fillRows(int first, int last, QuadRow& quad, std::vector<float>& values) const {
        if (mode == InterpolationMode::TriangleBarycentric) {
            fill<InterpolationMode::TriangleBarycentric>(first, last, quad, values);
        } else if (mode == InterpolationMode::TriangleBilinear) {
            fill<InterpolationMode::TriangleBilinear>(first, last, quad, values);
        } else {
            fill<InterpolationMode::QuadBilinear>(first, last, quad, values);
        }
    }

    int rowCount() const { return static_cast<int>(rows.size()); }
    std::size_t columnCount() const { return columns.size(); }

private:
    gdi::ColorWord colourOf(float v) const { return colours[lookup.indexOf(v)]; }

    // The corners of every column's cell in mesh row j. When q holds mesh row j + 1 (the rows
    // are drawn from the top, so that is the usual step), its lower corners are the upper
    // ones of row j and are moved rather than read again; the result is returned.
    bool gatherCorners(int j, int held, QuadRow& q) const {
        const float* below = window.row(j - 1);
        const float* above = window.row(j);
        const std::size_t n = columns.size();
        const int* cell = columnCell.data();
        if (held == j + 1) {
            q.zUL.swap(q.zLL);
            q.zUR.swap(q.zLR);
            gatherRow(n, cell, below, window.columnCount, q.zLL.data(), q.zLR.data());
            // The next step down reads the row below: a row of a large mesh is a page or more
            // of its own, where the processor's prefetching would start again from a miss.
            if (j >= 2) prefetchRow(window.row(j - 2), window.columnCount);
            return true;
        }
        gatherRow(n, cell, below, window.columnCount, q.zLL.data(), q.zLR.data());
        gatherRow(n, cell, above, window.columnCount, q.zUL.data(), q.zUR.data());
        return false;
    }

    // quadEdge for every column, in the loops described at QuadRow; after a step down one
    // mesh row the old bottom edge, the same function of the same corners, is the new top.
    void prepareQuadRow(int j, int held, QuadRow& q) const {
        const bool stepDown = gatherCorners(j, held, q);
        const std::size_t n = columns.size();
        const float* x = columnX.data();
        const float* xl = columnLeft.data();
        const float* xr = columnRight.data();
        const float* zLL = q.zLL.data();
        const float* zLR = q.zLR.data();
        const float* zUL = q.zUL.data();
        const float* zUR = q.zUR.data();
        if (stepDown) {
            q.top.swap(q.bottom);
        } else {
            quadEdgeRow(n, x, xl, xr, zUL, zUR, q.top.data());
        }
        quadEdgeRow(n, x, xl, xr, zLL, zLR, q.bottom.data());
    }

    // The triangle modes' corners, and the barycentric mode's centre value, for every column
    // (columns outside the window read the first cell; the colour pass replaces what they give).
    void prepareRow(int j, int held, QuadRow& q) const {
        gatherCorners(j, held, q);
        if (mode == InterpolationMode::TriangleBarycentric) {
            const std::size_t n = columns.size();
            centreRow(n, q.zLL.data(), q.zLR.data(), q.zUL.data(), q.zUR.data(), q.centre.data());
        }
    }

    template <InterpolationMode M>
    void fill(int first, int last, QuadRow& quad, std::vector<float>& values) const {
        int preparedRow = 0;
        for (int r = first; r < last; ++r) {
            gdi::ColorWord* out = surface.scanline(area.top + r) + area.left;
            const AxisPixel& row = rows[static_cast<std::size_t>(r)];
            const int j = row.cell;
            if (j == 0) {
                std::fill(out, out + columns.size(), outside);
                continue;
            }
            if (j != preparedRow) {
                if constexpr (M == InterpolationMode::QuadBilinear) {
                    prepareQuadRow(j, preparedRow, quad);
                } else {
                    prepareRow(j, preparedRow, quad);
                }
                preparedRow = j;
            }
            const float y = row.world;
            const float yb = window.ys[j - 1], yt = window.ys[j];
            // First every value of the row, in a loop without branches whose divisions overlap
            // from one pixel to the next (columns outside the window compute from zeros and
            // are overwritten), then the colours.
            const std::size_t n = columns.size();
            float* value = values.data();
            const float local = row.local;
            if constexpr (M == InterpolationMode::QuadBilinear) {
                const float* top = quad.top.data();
                const float* bottom = quad.bottom.data();
                quadBlendRow(n, top, bottom, y, yb, yt, value);
            } else {
                const float* u = columnLocal.data();
                const float* c = quad.centre.data();
                const float* zLL = quad.zLL.data();
                const float* zLR = quad.zLR.data();
                const float* zUL = quad.zUL.data();
                const float* zUR = quad.zUR.data();
                if constexpr (M == InterpolationMode::TriangleBarycentric) {
                    barycentricRow(n, u, local, c, zLL, zLR, zUL, zUR, value);
                } else {
                    triangleBilinearRow(n, u, local, zLL, zLR, zUL, zUR, columnRatio.data(),
                                        rayRatio(local, -2.0), value);
                }
            }
            colourRow(value, n, out);
            for (const int k : outsideColumns) out[k] = outside;
        }
    }

    // The colours of n values, run by run: while the values stay within the colour index's
    // interval the colour is known; a value that leaves it looks its index up. NaN: the pixel
    // lies in a hole, a cell with a no-data corner.
    void colourRow(const float* value, std::size_t n, gdi::ColorWord* out) const {
        float low = std::numeric_limits<float>::infinity();  // no interval yet
        float high = -low;
        gdi::ColorWord colour = 0;
        for (std::size_t k = 0; k < n; ++k) {
            k = sameColourRun(value, k, n, low, high, colour, out);
            if (k == n) break;
            const float v = value[k];
            if (!(v < low) && v < high) {
                out[k] = colour;
                continue;
            }
            if (v != v) {
                out[k] = gdi::kNoDataColor;
                continue;
            }
            const int i = lookup.indexOf(v);
            colour = colours[static_cast<std::size_t>(i)];
            low = lookup.lowOf(i);
            high = lookup.highOf(i);
            out[k] = colour;
        }
    }

    gdi::Surface& surface;
    const gdi::Rect area;
    const MeshWindow window;
    const InterpolationMode mode;
    const std::span<const gdi::ColorWord> colours;
    const LevelLookup lookup;
    std::vector<AxisPixel> columns;
    std::vector<AxisPixel> rows;
    std::vector<int> columnCell;  // quad mode: the cell of each column, 1 outside the window
    std::vector<float> columnX;
    std::vector<float> columnLeft;
    std::vector<float> columnRight;
    std::vector<float> columnLocal;   // the triangle modes' u of each column
    std::vector<float> columnRatio;   // the triangle bilinear mode's r in a left triangle
    std::vector<int> outsideColumns;  // the columns outside the window, shown as value 0
    gdi::ColorWord outside = 0;       // the colour of the value 0 that valueAt gives outside
};

}  // namespace

void drawColourMap(gdi::Surface& surface, const gdi::Rect& area, const ViewTransform& transform,
                   const Mesh& mesh, std::span<const gdi::ColorWord> colours,
                   std::span<const float> levels, int threads) {
    if (area.isEmpty() || colours.size() < levels.size() + 1) {
        return;
    }
    const MapFiller filler(surface, area, transform, mesh, colours, levels);
    drawInBands(area, bandCountFor(area, threads), [&filler, &area](const gdi::Rect& band) {
        QuadRow quad(filler.columnCount());
        std::vector<float> values(filler.columnCount());
        filler.fillRows(band.top - area.top, band.bottom - area.top, quad, values);
    });
}

}  // namespace isoline

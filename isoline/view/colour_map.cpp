#include "isoline/view/colour_map.h"

#include <algorithm>
#include <vector>

#include "isoline/model/cell_value.h"
#include "isoline/view/level_lookup.h"
#include "isoline/view/row_bands.h"

namespace isoline {

namespace {

using namespace cell_detail;

// One pixel column or row: its world coordinate, the mesh cell it falls in and its local
// coordinate in that cell. cell is the smallest index >= 1 with coordinate <= coords[cell],
// as valueAt finds it, or 0 when the coordinate lies outside the window (value 0).
struct AxisPixel {
    float world = 0.0f;
    int cell = 0;
    float local = 0.0f;
};

AxisPixel locate(float world, const float* coords, int count) {
    AxisPixel p;
    p.world = world;
    // Written so that NaN is outside too.
    if (!(world >= coords[0] && world <= coords[count - 1])) {
        return p;
    }
    p.cell = static_cast<int>(std::lower_bound(coords + 1, coords + count, world) - coords);
    p.local = localCoordinate(world, coords[p.cell - 1], coords[p.cell]);
    return p;
}

// What the pixels of one column share within one mesh row.
struct ColumnInRow {
    float top, bottom;            // quad mode: the edge values at the column's x
    float zLL, zLR, zUL, zUR, c;  // triangle modes: the cell's corners and centre value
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
    }

    // Rows area.top + first .. area.top + last - 1. shared and values hold columnCount()
    // entries each and belong to this call alone, so calls may run at the same time on
    // disjoint ranges.
    void fillRows(int first, int last, std::vector<ColumnInRow>& shared,
                  std::vector<float>& values) const {
        if (mode == InterpolationMode::TriangleBarycentric) {
            fill<InterpolationMode::TriangleBarycentric>(first, last, shared, values);
        } else if (mode == InterpolationMode::TriangleBilinear) {
            fill<InterpolationMode::TriangleBilinear>(first, last, shared, values);
        } else {
            fill<InterpolationMode::QuadBilinear>(first, last, shared, values);
        }
    }

    int rowCount() const { return static_cast<int>(rows.size()); }
    std::size_t columnCount() const { return columns.size(); }

private:
    gdi::ColorWord colourOf(float v) const { return colours[lookup.indexOf(v)]; }

    void prepareRow(int j, std::vector<ColumnInRow>& shared) const {
        const float* below = window.row(j - 1);
        const float* above = window.row(j);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int i = columns[k].cell;
            if (i == 0) continue;
            ColumnInRow& s = shared[k];
            s.zLL = below[i - 1], s.zLR = below[i], s.zUL = above[i - 1], s.zUR = above[i];
            if (isTriangleMode(mode)) {
                s.c = centreValue(s.zLL, s.zLR, s.zUL, s.zUR);
            } else {
                const float x = columns[k].world;
                const float xl = window.xs[i - 1], xr = window.xs[i];
                s.top = quadEdge(x, xl, xr, s.zUL, s.zUR);
                s.bottom = quadEdge(x, xl, xr, s.zLL, s.zLR);
            }
        }
    }

    template <InterpolationMode M>
    void fill(int first, int last, std::vector<ColumnInRow>& shared,
              std::vector<float>& values) const {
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
                prepareRow(j, shared);
                preparedRow = j;
            }
            const float y = row.world;
            const float yb = window.ys[j - 1], yt = window.ys[j];
            // First every value of the row, in a loop without branches whose divisions overlap
            // from one pixel to the next (columns outside the window compute from zeros and
            // are overwritten), then the colours.
            const std::size_t n = columns.size();
            float* value = values.data();
            const ColumnInRow* s = shared.data();
            const AxisPixel* column = columns.data();
            const float local = row.local;
            for (std::size_t k = 0; k < n; ++k) {
                if constexpr (M == InterpolationMode::QuadBilinear) {
                    value[k] = quadBlend(s[k].top, s[k].bottom, y, yb, yt);
                } else {
                    value[k] = triangleValue(M, column[k].local, local, s[k].c, s[k].zLL, s[k].zLR,
                                             s[k].zUL, s[k].zUR);
                }
            }
            for (std::size_t k = 0; k < n; ++k) {
                out[k] = column[k].cell == 0 ? outside : colourOf(value[k]);
            }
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
    gdi::ColorWord outside = 0;  // the colour of the value 0 that valueAt gives outside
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
        std::vector<ColumnInRow> shared(filler.columnCount());
        std::vector<float> values(filler.columnCount());
        filler.fillRows(band.top - area.top, band.bottom - area.top, shared, values);
    });
}

}  // namespace isoline

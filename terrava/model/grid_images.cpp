// GridFunction::buildImages: both map images in one pass over the rows.
#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "platform/base/parallel.h"
#include "platform/base/vector_loops.h"
#include "terrava/model/band_colors.h"
#include "terrava/model/grid_function.h"

namespace terrava {
namespace {

// What the pixel columns share: the column search of each, done once
// (columns), and whether it shows a point inside the domain.
struct ColumnTable {
    std::vector<AxisCell> cells;
    std::vector<unsigned char> inside;
    std::vector<double> width;  // the cell width, 1 outside the domain
    std::vector<int> outside;   // the columns outside the domain, value 0
};

// The relief a build blends in: the node shades, each pixel column's place among them, and
// the blend's table; null shade when the images have none.
struct ReliefPass {
    const raster::ReliefShade* shade = nullptr;
    std::vector<raster::ShadePlace> columns;
    const raster::ReliefBlender* blender = nullptr;
};

// One band's working rows, allocated before any thread starts.
struct RowScratch {
    std::vector<double> upper, lower, value;
    explicit RowScratch(std::size_t n) : upper(n, 0.0), lower(n, 0.0), value(n) {}
};

// The loops over a row's pixels are also built for AVX2 (FIELDVIEW_ROW_LOOP): four doubles a
// step instead of two.

// The values of one pixel row from its sums along the columns.
FIELDVIEW_ROW_LOOP void valueRow(std::size_t n, const double* u, const double* l, const double* a,
                                 double fromLow, double toHigh, double rowWidth, double* v) {
    for (std::size_t px = 0; px < n; ++px) {
        v[px] = (u[px] * fromLow + l[px] * toHigh) / (rowWidth * a[px]);
    }
}

// Fills rows [rowBegin, rowEnd) of both images. Each pixel gets exactly
// valueAtPixel's value, the bilinear formula term by term: its two sums along
// the columns depend only on the pixel column and the node row, so they are
// formed once for all the pixel rows within one row of cells (about three on a
// 1000-node grid drawn 2940 pixels high); the row's two distances and width
// are the same for the whole row. What is left per pixel runs in a loop without
// branches, the colours after it, run by run of equal band (BandColoring's rows).
void fillRows(const GridFunction& grid, const BandColoring& coloring, const ColumnTable& columns,
              const ReliefPass& relief, RowScratch& scratch, int rowBegin, int rowEnd,
              gdi::Surface& stepped, gdi::Surface& blended) {
    const std::size_t width = static_cast<std::size_t>(grid.mapWidth);
    std::vector<double>& upper = scratch.upper;
    std::vector<double>& lower = scratch.lower;
    std::vector<double>& value = scratch.value;
    int preparedRow = 0;  // node row j of upper and lower; 0 is no row
    int steppedHint = 0;
    int blendedHint = 0;
    for (int py = rowBegin; py < rowEnd; ++py) {
        const double y =
            (1 - static_cast<double>(py) / grid.mapHeight) * (grid.yMax - grid.yMin) + grid.yMin;
        const bool rowInside = !(y < grid.yMin || y > grid.yMax);
        gdi::ColorWord* steppedRow = stepped.scanline(py);
        gdi::ColorWord* blendedRow = blended.scanline(py);
        if (!rowInside) {
            std::fill(steppedRow, steppedRow + width, coloring.stepped(0.0, steppedHint));
            std::fill(blendedRow, blendedRow + width, coloring.blended(0.0, blendedHint));
            continue;
        }
        const AxisCell row = grid.rowOf(y);
        const int j = row.index;
        if (j != preparedRow) {
            // The rows are drawn from the top: after node row j + 1, the sums of its lower
            // node row are those of row j's upper one, the same products of the same numbers.
            const bool stepDown = j == preparedRow - 1;
            if (stepDown) upper.swap(lower);
            for (std::size_t px = 0; px < width; ++px) {
                if (!columns.inside[px]) continue;
                const AxisCell& column = columns.cells[px];
                const double* high = grid.values[column.index];
                const double* low = grid.values[column.index - 1];
                if (!stepDown) upper[px] = column.fromLow * high[j] + column.toHigh * low[j];
                lower[px] = column.fromLow * high[j - 1] + column.toHigh * low[j - 1];
            }
            preparedRow = j;
        }
        const double fromLow = row.fromLow;
        const double toHigh = row.toHigh;
        const double rowWidth = row.width;
        const double* u = upper.data();
        const double* l = lower.data();
        const double* a = columns.width.data();
        double* v = value.data();
        valueRow(width, u, l, a, fromLow, toHigh, rowWidth, v);
        for (const int px : columns.outside) v[px] = 0.0;
        coloring.steppedRow(v, width, steppedRow);
        coloring.blendedRow(v, width, blendedRow);
        if (relief.shade != nullptr) {
            const raster::ShadePlace place{j, static_cast<float>(row.fromLow / row.width)};
            raster::blendRow(steppedRow, width, *relief.shade, relief.columns, place,
                             *relief.blender);
            raster::blendRow(blendedRow, width, *relief.shade, relief.columns, place,
                             *relief.blender);
        }
    }
}

}  // namespace

FIELDVIEW_ROW_LOOP void blendRun(const double* v, std::size_t n, double m, double twoH,
                                 const double* a, const double* d, gdi::ColorWord* out) {
    const double r0 = a[0], g0 = a[1], b0 = a[2];
    const double dr = d[0], dg = d[1], db = d[2];
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 1 - (m - v[i]) / twoH;
        out[i] = gdi::rgb(BandColoring::channel(r0, dr, t), BandColoring::channel(g0, dg, t),
                          BandColoring::channel(b0, db, t));
    }
}

bool GridFunction::buildImages(int threads) {
    if (mapWidth <= 0 || mapHeight <= 0 || !hasNodes() || colors.empty()) {
        steppedBitmap = gdi::Surface();
        blendedBitmap = gdi::Surface();
        imagesRelief = relief;
        return true;
    }
    try {
        // Every pixel is written below, so images of the right size are
        // refilled in place: fresh memory costs more to map than to fill.
        const bool reuse = steppedBitmap.width() == mapWidth &&
                           steppedBitmap.height() == mapHeight &&
                           blendedBitmap.width() == mapWidth && blendedBitmap.height() == mapHeight;
        gdi::Surface stepped = reuse ? std::move(steppedBitmap) : gdi::Surface();
        gdi::Surface blended = reuse ? std::move(blendedBitmap) : gdi::Surface();
        steppedBitmap = gdi::Surface();
        blendedBitmap = gdi::Surface();
        if (!reuse) {
            stepped = gdi::Surface(mapWidth, mapHeight);
            blended = gdi::Surface(mapWidth, mapHeight);
        }
        ColumnTable columns;
        columns.cells.resize(static_cast<std::size_t>(mapWidth));
        columns.inside.resize(static_cast<std::size_t>(mapWidth));
        columns.width.assign(static_cast<std::size_t>(mapWidth), 1.0);
        for (int px = 0; px < mapWidth; ++px) {
            const double x = static_cast<double>(px) / mapWidth * (xMax - xMin) + xMin;
            columns.inside[px] = !(x < xMin || x > xMax);
            if (columns.inside[px]) {
                columns.cells[px] = columnOf(x);
                columns.width[px] = columns.cells[px].width;
            } else {
                columns.outside.push_back(px);
            }
        }
        // Everything the threads need is allocated here.
        const BandColoring coloring(*this);
        ReliefPass pass;
        const raster::ReliefBlender blender(relief.blend);
        if (relief.on) {
            pass.shade = &nodeShades(relief.light, threads);
            pass.blender = &blender;
            pass.columns.resize(static_cast<std::size_t>(mapWidth));
            for (int px = 0; px < mapWidth; ++px) {
                const AxisCell& c = columns.cells[static_cast<std::size_t>(px)];
                if (columns.inside[static_cast<std::size_t>(px)])
                    pass.columns[static_cast<std::size_t>(px)] = {
                        c.index, static_cast<float>(c.fromLow / c.width)};
            }
        }

        const int bands = std::min(base::threadCountFor(threads, mapHeight, 1), mapHeight);
        std::vector<RowScratch> scratch(static_cast<std::size_t>(bands),
                                        RowScratch(static_cast<std::size_t>(mapWidth)));
        auto bandStart = [&](int b) {
            return static_cast<int>(static_cast<long long>(mapHeight) * b / bands);
        };
        base::runTasks(bands, bands, [&](int b, int worker) {
            fillRows(*this, coloring, columns, pass, scratch[static_cast<std::size_t>(worker)],
                     bandStart(b), bandStart(b + 1), stepped, blended);
        });
        steppedBitmap = std::move(stepped);
        blendedBitmap = std::move(blended);
        imagesRelief = relief;
        return true;
    } catch (const std::bad_alloc&) {
        steppedBitmap = gdi::Surface();
        blendedBitmap = gdi::Surface();
        imagesRelief = relief;
        return false;
    }
}

}  // namespace terrava

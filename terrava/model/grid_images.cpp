// GridFunction::buildImages: both map images in one pass over the rows.
#include <algorithm>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "terrava/model/band_colors.h"
#include "terrava/model/grid_function.h"

namespace terrava {
namespace {

// Fills rows [rowBegin, rowEnd) of both images. Each pixel gets exactly
// valueAtPixel's value: the column search is done once per column (columns),
// the row search once per row, and the bilinear formula is the same call.
void fillRows(const GridFunction& grid, const std::vector<AxisCell>& columns,
              const std::vector<unsigned char>& columnInside, int rowBegin, int rowEnd,
              gdi::Surface& stepped, gdi::Surface& blended) {
    const int width = grid.mapWidth;
    const BandColoring coloring(grid);
    int steppedHint = 0;
    int blendedHint = 0;
    for (int py = rowBegin; py < rowEnd; ++py) {
        const double y =
            (1 - static_cast<double>(py) / grid.mapHeight) * (grid.yMax - grid.yMin) + grid.yMin;
        const bool rowInside = !(y < grid.yMin || y > grid.yMax);
        const AxisCell row = rowInside ? grid.rowOf(y) : AxisCell{};
        gdi::ColorWord* steppedRow = stepped.scanline(py);
        gdi::ColorWord* blendedRow = blended.scanline(py);
        for (int px = 0; px < width; ++px) {
            const double v =
                (rowInside && columnInside[px]) ? grid.bilinear(columns[px], row) : 0.0;
            steppedRow[px] = coloring.stepped(v, steppedHint);
            blendedRow[px] = coloring.blended(v, blendedHint);
        }
    }
}

}  // namespace

bool GridFunction::buildImages() {
    if (mapWidth <= 0 || mapHeight <= 0 || !hasNodes() || colors.empty()) {
        steppedBitmap = gdi::Surface();
        blendedBitmap = gdi::Surface();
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
        std::vector<AxisCell> columns(static_cast<std::size_t>(mapWidth));
        std::vector<unsigned char> columnInside(static_cast<std::size_t>(mapWidth));
        for (int px = 0; px < mapWidth; ++px) {
            const double x = static_cast<double>(px) / mapWidth * (xMax - xMin) + xMin;
            columnInside[px] = !(x < xMin || x > xMax);
            if (columnInside[px]) columns[px] = columnOf(x);
        }

        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const int bands =
            static_cast<int>(std::min<unsigned>(cores, static_cast<unsigned>(mapHeight)));
        std::vector<std::thread> workers;
        auto bandStart = [&](int b) {
            return static_cast<int>(static_cast<long long>(mapHeight) * b / bands);
        };
        try {
            for (int b = 1; b < bands; ++b) {
                workers.emplace_back(fillRows, std::cref(*this), std::cref(columns),
                                     std::cref(columnInside), bandStart(b), bandStart(b + 1),
                                     std::ref(stepped), std::ref(blended));
            }
        } catch (const std::system_error&) {
            // No more threads to be had: the rows left over are done here.
        }
        const int ownEnd = workers.empty() ? mapHeight : bandStart(1);
        fillRows(*this, columns, columnInside, 0, ownEnd, stepped, blended);
        for (auto& w : workers) w.join();
        if (!workers.empty() && static_cast<int>(workers.size()) + 1 < bands) {
            fillRows(*this, columns, columnInside, bandStart(static_cast<int>(workers.size()) + 1),
                     mapHeight, stepped, blended);
        }
        steppedBitmap = std::move(stepped);
        blendedBitmap = std::move(blended);
        return true;
    } catch (const std::bad_alloc&) {
        steppedBitmap = gdi::Surface();
        blendedBitmap = gdi::Surface();
        return false;
    }
}

}  // namespace terrava

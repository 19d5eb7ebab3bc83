// Feeds arbitrary bytes to Terrava's document as the contents of a data file. A failed load
// must give a reason and leave the built-in sample in place; a successful one is checked:
// levels, a valueAt sweep over the domain and past it, and small map images that must equal
// the colours of valueAtPixel pixel by pixel.
//
// The reader's limits are lowered so that no input can make a run allocate much.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "terrava/model/grid_limits.h"
#include "terrava/model/terrava_document.h"

namespace {

constexpr terrava::GridLimits kFuzzLimits{
    .maxDrawingSide = 4096, .maxDrawingPixels = 1 << 20, .maxNodes = 1 << 16, .maxLevels = 256};

constexpr int kSweep = 13;  // points per axis, a few of them past the domain

void checkCell(const terrava::AxisCell& cell, int nodeCount) {
    if (cell.index < 1 || cell.index > nodeCount - 1) std::abort();
}

// Whether the bilinear formula can be held to the node range: finite values of a size that
// cannot overflow (a NaN node makes its cells NaN), and cells neither too small nor too large for
// the product of widths.
bool wellScaled(const terrava::GridFunction& g) {
    const auto reasonable = [](double span, int n) {
        const double w = span / (n - 1);
        return w > 1e-100 && w < 1e100;
    };
    for (int ix = 0; ix < g.nodeCountX; ++ix) {
        for (int iy = 0; iy < g.nodeCountY; ++iy) {
            if (!(std::fabs(g.values[ix][iy]) < 1e250)) return false;  // NaN too
        }
    }
    return reasonable(g.xMax - g.xMin, g.nodeCountX) && reasonable(g.yMax - g.yMin, g.nodeCountY);
}

void sweep(const terrava::GridFunction& g) {
    const bool bounded = wellScaled(g);
    const double tolerance = (std::fabs(g.minValue) + std::fabs(g.maxValue)) * 1e-9;
    for (int i = 0; i < kSweep; ++i) {
        const double x = g.xMin + (g.xMax - g.xMin) * (i - 1) / (kSweep - 3);
        for (int j = 0; j < kSweep; ++j) {
            const double y = g.yMin + (g.yMax - g.yMin) * (j - 1) / (kSweep - 3);
            const double v = g.valueAt(x, y);
            const bool inside = x >= g.xMin && x <= g.xMax && y >= g.yMin && y <= g.yMax;
            if (!inside && v != 0) std::abort();
            if (inside) {
                checkCell(g.columnOf(x), g.nodeCountX);
                checkCell(g.rowOf(y), g.nodeCountY);
                if (bounded && !(v >= g.minValue - tolerance && v <= g.maxValue + tolerance))
                    std::abort();
            }
            (void)g.steppedColor(v);
            (void)g.blendedColor(v);
        }
    }
}

// The map images are built row-parallel with a hinted band search; each pixel must be what
// evaluating it alone gives.
void checkImages(terrava::GridFunction& g) {
    g.mapWidth = 1 + g.windowWidth % 23;
    g.mapHeight = 1 + g.windowHeight % 17;
    if (!g.buildImages()) std::abort();
    for (int py = 0; py < g.mapHeight; ++py) {
        for (int px = 0; px < g.mapWidth; ++px) {
            const double v = g.valueAtPixel(px, py);
            if (g.steppedBitmap.pixel(px, py) != g.steppedColor(v)) std::abort();
            if (g.blendedBitmap.pixel(px, py) != g.blendedColor(v)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    terrava::TerravaDocument document;
    const int sampleColumns = document.grid.nodeCountX;
    const terrava::LoadResult load = document.loadText(text, kFuzzLimits);
    if (!load.ok) {
        if (load.reason.empty() || document.freshlyLoaded ||
            document.grid.nodeCountX != sampleColumns) {
            std::abort();
        }
        return 0;
    }
    terrava::GridFunction& g = document.grid;
    if (!g.hasNodes() || g.levelCount < 1 || static_cast<int>(g.levels.size()) != g.levelCount ||
        static_cast<int>(g.colors.size()) != g.levelCount + 1 || !(g.xMin < g.xMax) ||
        !(g.yMin < g.yMax)) {
        std::abort();
    }
    g.computeLevels();
    if (std::isfinite(g.minValue) && std::isfinite(g.maxValue) &&
        std::fabs(g.maxValue - g.minValue) < 1e300) {
        for (int k = 0; k < g.levelCount; ++k) {
            if (!(g.levels[k] >= g.minValue && g.levels[k] <= g.maxValue)) std::abort();
            if (k > 0 && !(g.levels[k - 1] <= g.levels[k])) std::abort();
        }
    }
    sweep(g);
    checkImages(g);
    return 0;
}

#include "terrava/isolines/banded_isolines.h"

#include <algorithm>
#include <new>

#include "platform/base/parallel.h"
#include "platform/base/progress.h"
#include "terrava/isolines/cell_isoline_traversal.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {
namespace {

// Bands per drawing: enough for the threads to end together.
constexpr int kBands = 16;
// Levels drawn in one pass over the bands: the segments a band keeps to be drawn whole are
// those of this many levels (on a noisy 2048 x 2048 raster, 1000 levels at once held 1.5 GB).
constexpr std::size_t kLevelsAtOnce = 16;

struct Band {
    int firstColumn = 0;  // of cells
    int endColumn = 0;
    gdi::Rect pixels;  // on the surface
    std::vector<gdi::PixelSegment> crossing;
    bool done = false;
};

// The surface column where the map pixels of node line `column` begin.
int surfaceColumnOf(const GridFunction& grid, int column, const gdi::Painter& painter) {
    const int columns = grid.nodeCountX - 1;
    const double x = grid.xMin + (grid.xMax - grid.xMin) * column / columns;
    return mapPixelOf(grid, {x, grid.yMin}).x + kMapMargin + painter.origin().x;
}

// Draws one band with a painter clipped to it; a segment whose ends fall on one pixel
// draws nothing either way round, so only the others are oriented.
void drawBand(CellIsolineBuilder& builder, bool parabolic, std::span<const double> levels,
              gdi::Painter& bandPainter, Band& band) {
    const GridFunction& grid = builder.grid;
    const gdi::Point origin = bandPainter.origin();
    // The band in map pixels, less a 2-pixel pen's reach (one pixel right of the line)
    // and one pixel more for good measure.
    const int low = band.pixels.left - origin.x - kMapMargin + 2;
    const int high = band.pixels.right - origin.x - kMapMargin - 3;
    builder.forEachSegmentOfLevels(
        parabolic, levels,
        [&](const Line& segment) {
            gdi::Point a = mapPixelOf(grid, segment.p1);
            gdi::Point b = mapPixelOf(grid, segment.p2);
            if (a == b) return;
            Line line = segment;
            if (builder.orientSegment(line)) std::swap(a, b);
            if (std::min(a.x, b.x) < low || std::max(a.x, b.x) > high) {
                band.crossing.push_back({a, b});
            }
            bandPainter.moveTo(a.x + kMapMargin, a.y + kMapMargin);
            bandPainter.lineTo(b.x + kMapMargin, b.y + kMapMargin);
        },
        band.firstColumn, band.endColumn);
    band.done = true;
}

}  // namespace

bool drawingOrderFree(const gdi::Painter& painter, const IsolineSwitches& switches) {
    const gdi::Pen& pen = painter.pen();
    return !switches.showControlPoints && !switches.showHachures && painter.recorder() == nullptr &&
           painter.rasterOp() == gdi::RasterOp::CopyPen &&
           (pen.style == gdi::PenStyle::Solid ||
            (pen.style != gdi::PenStyle::Null && pen.width > 1));
}

bool drawIsolinesInBands(gdi::Painter& painter, const GridFunction& grid, bool parabolic,
                         std::vector<double> levels, int threads) {
    if (!grid.hasNodes()) return true;
    std::erase_if(levels, [](double v) { return v != v; });
    std::sort(levels.begin(), levels.end());
    const int columns = grid.nodeCountX - 1;
    const gdi::Rect clip = painter.clipBox();
    std::vector<Band> bands;
    try {
        const int count = std::min(kBands, columns);
        bands.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            Band& band = bands[static_cast<std::size_t>(k)];
            band.firstColumn = static_cast<int>(static_cast<long long>(columns) * k / count);
            band.endColumn = static_cast<int>(static_cast<long long>(columns) * (k + 1) / count);
            const int left = k == 0 ? clip.left : surfaceColumnOf(grid, band.firstColumn, painter);
            const int right =
                k == count - 1 ? clip.right : surfaceColumnOf(grid, band.endColumn, painter);
            band.pixels = gdi::Rect{left, clip.top, std::max(left, right), clip.bottom};
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Each worker draws the bands it takes with a builder and a painter of its own.
    const int workers = std::clamp(threads, 1, static_cast<int>(bands.size()));
    std::vector<CellIsolineBuilder> builders;
    std::vector<gdi::Painter> painters;
    try {
        const CellIsolineBuilder builder(grid);
        builders.reserve(static_cast<std::size_t>(workers));
        painters.reserve(static_cast<std::size_t>(workers));
        for (int w = 0; w < workers; ++w) {
            builders.push_back(builder);
            builders.back().setOrientsSegments(false);
            painters.emplace_back(painter.surface());
            painters.back().selectPen(painter.pen());
            painters.back().setOrigin(painter.origin());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A few levels at a time, so that the segments kept to be drawn whole stay few whatever
    // the number of levels (the order of drawing does not show).
    for (std::size_t first = 0; first < levels.size(); first += kLevelsAtOnce) {
        base::reportStep(first, levels.size());
        const std::span<const double> some(levels.data() + first,
                                           std::min(kLevelsAtOnce, levels.size() - first));
        for (Band& band : bands) {
            band.crossing.clear();
            band.done = false;
        }
        try {
            base::runTasks(static_cast<int>(bands.size()), workers, [&](int k, int worker) {
                Band& band = bands[static_cast<std::size_t>(k)];
                gdi::Painter& bandPainter = painters[static_cast<std::size_t>(worker)];
                bandPainter.setClip(clip.intersected(band.pixels));
                drawBand(builders[static_cast<std::size_t>(worker)], parabolic, some, bandPainter,
                         band);
            });
        } catch (const std::bad_alloc&) {
            return false;  // the bands not finished stay undone
        }
        for (const Band& band : bands) {
            if (!band.done) return false;
        }
        for (const Band& band : bands) {
            for (const gdi::PixelSegment& s : band.crossing) {
                painter.moveTo(s.a.x + kMapMargin, s.a.y + kMapMargin);
                painter.lineTo(s.b.x + kMapMargin, s.b.y + kMapMargin);
            }
        }
    }
    return true;
}

}  // namespace terrava

/*
 * Turns one band of a raster into a grid function ready to draw. The levels come first, because
 * their number sizes both the allocation and the colour table. Everything is gathered in a local
 * function and moved to the caller's only when complete; refused levels or a lack of memory empty
 * the caller's instead.
 */
#include "terrava/model/raster_function.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

#include "platform/raster/raster_files.h"

namespace terrava {
namespace {

// The nodes are copied in tiles, so that both the raster's rows and the
// table's columns are walked in cache-sized pieces.
constexpr int kTile = 64;

// The lower bound wins over the aspect: a span of 5000 x 100 scales by 0.2 to 1000 x 20, and the
// 20 becomes 100.
int roundedSide(double side, int most) {
    return std::clamp(static_cast<int>(std::lround(side)), kRasterMapMinSide, most);
}

}  // namespace

gdi::Size automaticMapSize(const raster::RasterGrid& raster) {
    const double spanY = raster.ys.back() - raster.ys.front();
    double spanX = raster.xs.back() - raster.xs.front();
    if (raster.geographic) {
        // A degree of longitude is cos(latitude) times as long as one of latitude;
        // near a pole the factor is held at 1/100 so the map keeps a width.
        const double middle = 0.5 * (raster.ys.front() + raster.ys.back());
        spanX *= std::max(0.01, std::cos(middle * std::numbers::pi / 180));
    }
    // The tighter side decides. 20 x 10 degrees around latitude 60 count as 10 x 10, so the scale
    // is min(100, 70) = 70 and the map 700 x 700.
    const double scale = std::min(kRasterMapMaxWidth / spanX, kRasterMapMaxHeight / spanY);
    return {roundedSide(spanX * scale, kRasterMapMaxWidth),
            roundedSide(spanY * scale, kRasterMapMaxHeight)};
}

bool functionFromRaster(const raster::RasterGrid& raster, const RasterStyle& style,
                        GridFunction& out, std::string& why) {
    why.clear();
    const double low = style.range ? style.range->low : raster.minValue;
    const double high = style.range ? style.range->high : raster.maxValue;
    raster::Levels levels = raster::levelsFor(style.levelRule(), low, high, why);
    GridFunction g;
    // After refused levels why holds the reason; a failed allocation leaves it empty, which
    // functionOfRaster and showStep report as lack of memory.
    if (levels.values.empty() ||
        !g.allocate(raster.columns, raster.rows, static_cast<int>(levels.values.size()))) {
        out = GridFunction();
        return false;
    }
    g.xMin = raster.xs.front();
    g.xMax = raster.xs.back();
    g.yMin = raster.ys.front();
    g.yMax = raster.ys.back();
    for (int row0 = 0; row0 < raster.rows; row0 += kTile) {
        const int rowEnd = std::min(row0 + kTile, raster.rows);
        for (int column0 = 0; column0 < raster.columns; column0 += kTile) {
            const int columnEnd = std::min(column0 + kTile, raster.columns);
            for (int ix = column0; ix < columnEnd; ++ix) {
                double* column = g.values[ix];
                for (int iy = row0; iy < rowEnd; ++iy) {
                    column[iy] = raster.isValid(ix, iy) ? raster.valueAt(ix, iy)
                                                        : std::numeric_limits<double>::quiet_NaN();
                }
            }
        }
    }
    g.hasHoles = raster.hasHoles();
    g.isolineFrame = IsolineFrame::CellsAndRange;
    g.units = raster::unitSymbol(raster.units);
    g.ground = {.geographic = raster.geographic, .metresPerUnit = raster.metresPerUnit};
    g.spatialReference = raster.spatialReference;
    try {
        // N levels separate N + 1 bands, each with its own colour.
        g.colors = gdi::sampleColourMap(style.colours, g.levelCount + 1);
    } catch (const std::bad_alloc&) {
        out = GridFunction();
        return false;
    }
    g.valueUnits = raster::valueUnitSymbol(raster.valueUnits);
    g.stepDate = raster.stepDate;
    // A range given by the style stands here in place of the band's own, so nodes may lie outside
    // it.
    g.minValue = low;
    g.maxValue = high;
    g.levels = std::move(levels.values);
    g.indexLevels = std::move(levels.index);
    g.levelDecimals = levels.decimals;
    const gdi::Size map = automaticMapSize(raster);
    // Both sides must be positive to count: 800 x 0 gets the automatic size, where a 700 x 700 map
    // makes a 900 x 760 drawing.
    const bool given = style.drawingSize.width > 0 && style.drawingSize.height > 0;
    g.windowWidth = given ? style.drawingSize.width : map.width + kDrawingExtraWidth;
    g.windowHeight = given ? style.drawingSize.height : map.height + kDrawingExtraHeight;
    out = std::move(g);
    return true;
}

}  // namespace terrava

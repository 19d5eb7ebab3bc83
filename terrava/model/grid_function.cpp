/*
 * Sizes a grid, derives its levels from its node values, and evaluates, colours and shades it.
 * Values must be filled in between allocate and computeLevels; spreadLevels sets the levels from a
 * given range instead. A pixel lookup becomes a domain point, locate finds its cell on each axis,
 * and the four corner values are blended bilinearly. Node shades are kept between calls until the
 * light differs or release drops them.
 */
#include "terrava/model/grid_function.h"

#include <algorithm>
#include <new>

#include "platform/base/parallel.h"
#include "terrava/model/band_colors.h"
#include "terrava/model/grid_limits.h"

namespace terrava {
namespace {

// Smallest i in 1 .. n-1 with offset < span * i / n, or n when there is none.
// The bound span * i / n never decreases with i (rounding is monotonic), so a
// first guess from the quotient is corrected by a step or two to exactly the
// index the scan from the first cell finds; a NaN offset falls to n as there.
int cellIndex(double offset, double span, int n) {
    // With span 2 and n 4, offset 0.5 gives guess 1 and so i = 2: a point on an inner node line
    // goes to the higher cell.
    const double guess = offset / span * n;
    int i;
    // NaN and large quotients are caught before the cast to int, which is undefined for values
    // that do not fit.
    if (guess != guess || guess >= n) {
        i = n;
    } else if (guess < 1) {
        i = 1;
    } else {
        i = static_cast<int>(guess) + 1;
    }
    while (i > 1 && offset < span * (i - 1) / n) --i;
    while (i < n && !(offset < span * i / n)) ++i;
    return i;
}

AxisCell locate(double v, double low, double high, int nodeCount) {
    const int n = nodeCount - 1;
    const double span = high - low;
    AxisCell cell;
    cell.index = cellIndex(v - low, span, n);
    // Both edges come from the index by one formula, so neighbouring cells compute their shared
    // node line identically.
    const double v0 = span * (cell.index - 1) / n + low;
    const double v1 = span * cell.index / n + low;
    cell.fromLow = v - v0;
    cell.toHigh = v1 - v;
    cell.width = v1 - v0;
    return cell;
}

}  // namespace

bool GridFunction::allocate(int countX, int countY, int countLevels) {
    release();
    nodeCountX = nodeCountY = levelCount = 0;
    // The product is formed in 64 bits, since two large int counts could overflow before the
    // comparison.
    if (countX < 2 || countY < 2 || countLevels < 1 || countLevels > kMaxLevels ||
        static_cast<std::int64_t>(countX) * countY > kMaxNodes) {
        return false;
    }
    try {
        levels.assign(static_cast<std::size_t>(countLevels), 0.0);
        colors.assign(static_cast<std::size_t>(countLevels) + 1, 0);
        values.resize(countX, countY);
    } catch (const std::bad_alloc&) {
        // An earlier array may already hold memory when a later one fails, so all are dropped; the
        // counts are still 0 here.
        release();
        return false;
    }
    nodeCountX = countX;
    nodeCountY = countY;
    levelCount = countLevels;
    return true;
}

void GridFunction::release() {
    levels.clear();
    levels.shrink_to_fit();
    indexLevels.clear();
    levelDecimals.reset();
    colors.clear();
    colors.shrink_to_fit();
    values.clear();
    steppedBitmap = gdi::Surface();
    blendedBitmap = gdi::Surface();
    shades_ = raster::ReliefShade();
    shadesKept_ = false;
    imagesRelief = MapRelief();
}

// The returned reference is to the kept member, so a later call with another light replaces what
// it shows.
const raster::ReliefShade& GridFunction::nodeShades(const raster::ReliefLight& light, int threads) {
    if (shadesKept_ && MapRelief::sameLight(light, shadesLight_)) return shades_;
    shades_ = raster::ReliefShade();
    // Cleared before the work and set again only at the end, so an exception in between cannot
    // leave half-made shades marked as kept.
    shadesKept_ = false;
    if (!hasNodes()) return shades_;
    std::vector<double> xs(static_cast<std::size_t>(nodeCountX));
    std::vector<double> ys(static_cast<std::size_t>(nodeCountY));
    for (int ix = 0; ix < nodeCountX; ++ix) xs[ix] = xMin + ix * (xMax - xMin) / (nodeCountX - 1);
    for (int iy = 0; iy < nodeCountY; ++iy) ys[iy] = yMin + iy * (yMax - yMin) / (nodeCountY - 1);
    // values[ix][iy]: a column of the table is a row of the grid's x.
    const raster::NodeValues<double> nodes{values[0], nodeCountY, 1};
    const int workers =
        base::threadCountFor(threads, static_cast<double>(nodeCountX) * nodeCountY, 250000.0);
    shades_.shade = raster::shadeNodes(nodes, xs, ys, ground, light, workers);
    shades_.columns = nodeCountX;
    shades_.rows = nodeCountY;
    shadesLight_ = light;
    shadesKept_ = true;
    return shades_;
}

// An axis with fewer than two nodes gets step 1, which avoids dividing by zero.
raster::ShadeGeoreference GridFunction::shadeGeoreference() const {
    raster::ShadeGeoreference where;
    where.xFirst = xMin;
    where.yFirst = yMin;
    where.xStep = nodeCountX > 1 ? (xMax - xMin) / (nodeCountX - 1) : 1.0;
    where.yStep = nodeCountY > 1 ? (yMax - yMin) / (nodeCountY - 1) : 1.0;
    where.spatialReference = spatialReference;
    return where;
}

void GridFunction::computeLevels() {
    if (!hasNodes()) return;
    // The first node with a value starts the range (node (0, 0) unless it is NaN).
    bool started = false;
    minValue = maxValue = 0;
    for (int ix = 0; ix < nodeCountX; ++ix) {
        const double* column = values[ix];
        for (int iy = 0; iy < nodeCountY; ++iy) {
            const double v = column[iy];
            if (v != v) continue;
            if (!started) {
                minValue = maxValue = v;
                started = true;
            }
            if (minValue > v) minValue = v;
            if (maxValue < v) maxValue = v;
        }
    }
    spreadLevels(minValue, maxValue);
}

// The divisor count + 1 keeps the levels strictly between the ends: 0 to 10 with three levels
// gives 2.5, 5 and 7.5. Equal ends make every level that same value.
void GridFunction::spreadLevels(double low, double high) {
    minValue = low;
    maxValue = high;
    const int count = static_cast<int>(levels.size());
    for (int k = 0; k < count; ++k) {
        levels[k] = (maxValue - minValue) * (k + 1) / (count + 1) + minValue;
    }
}

AxisCell GridFunction::columnOf(double x) const {
    return locate(x, xMin, xMax, nodeCountX);
}
AxisCell GridFunction::rowOf(double y) const {
    return locate(y, yMin, yMax, nodeCountY);
}

double GridFunction::valueAt(double x, double y) const {
    if (!hasNodes()) return 0;
    // A NaN coordinate passes these comparisons, lands in the last cell and yields NaN rather than
    // 0.
    if (x < xMin || y < yMin || x > xMax || y > yMax) return 0;
    return bilinear(columnOf(x), rowOf(y));
}

double GridFunction::valueAtPixel(int px, int py) const {
    if (mapWidth <= 0 || mapHeight <= 0) return 0;
    // The cast comes before the division, which would otherwise be done in integers: px 400 of 800
    // must give one half, not 0.
    const double x = static_cast<double>(px) / mapWidth * (xMax - xMin) + xMin;
    const double y = (1 - static_cast<double>(py) / mapHeight) * (yMax - yMin) + yMin;
    return valueAt(x, y);
}

// Each call sets up a whole BandColoring, so code colouring many values should keep one and reuse
// its hint.
gdi::ColorWord GridFunction::steppedColor(double v) const {
    int hint = 0;
    return BandColoring(*this).stepped(v, hint);
}

gdi::ColorWord GridFunction::blendedColor(double v) const {
    int hint = 0;
    return BandColoring(*this).blended(v, hint);
}

}  // namespace terrava

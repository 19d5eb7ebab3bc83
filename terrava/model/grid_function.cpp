#include "terrava/model/grid_function.h"

#include <algorithm>
#include <new>

#include "terrava/model/grid_limits.h"

namespace terrava {
namespace {

// Smallest i in 1 .. n-1 with offset < span * i / n, or n when there is none.
// The bound span * i / n never decreases with i (rounding is monotonic), so a
// first guess from the quotient is corrected by a step or two to exactly the
// index the scan from the first cell finds; a NaN offset falls to n as there.
int cellIndex(double offset, double span, int n) {
    const double guess = offset / span * n;
    int i;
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
    if (countX < 2 || countY < 2 || countLevels < 1 || countLevels > kMaxLevels ||
        static_cast<std::int64_t>(countX) * countY > kMaxNodes) {
        return false;
    }
    try {
        levels.assign(static_cast<std::size_t>(countLevels), 0.0);
        colors.assign(static_cast<std::size_t>(countLevels) + 1, 0);
        values.resize(countX, countY);
    } catch (const std::bad_alloc&) {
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
    colors.clear();
    colors.shrink_to_fit();
    values.clear();
    steppedBitmap = gdi::Surface();
    blendedBitmap = gdi::Surface();
}

void GridFunction::computeLevels() {
    if (!hasNodes()) return;
    minValue = maxValue = values[0][0];
    for (int ix = 0; ix < nodeCountX; ++ix) {
        const double* column = values[ix];
        for (int iy = 0; iy < nodeCountY; ++iy) {
            const double v = column[iy];
            if (minValue > v) minValue = v;
            if (maxValue < v) maxValue = v;
        }
    }
    const int count = static_cast<int>(levels.size());
    for (int k = 0; k < count; ++k) {
        levels[k] = (maxValue - minValue) * (k + 1) / (count + 1) + minValue;
    }
}

AxisCell GridFunction::columnOf(double x) const { return locate(x, xMin, xMax, nodeCountX); }
AxisCell GridFunction::rowOf(double y) const { return locate(y, yMin, yMax, nodeCountY); }

double GridFunction::valueAt(double x, double y) const {
    if (!hasNodes()) return 0;
    if (x < xMin || y < yMin || x > xMax || y > yMax) return 0;
    return bilinear(columnOf(x), rowOf(y));
}

double GridFunction::valueAtPixel(int px, int py) const {
    if (mapWidth <= 0 || mapHeight <= 0) return 0;
    const double x = static_cast<double>(px) / mapWidth * (xMax - xMin) + xMin;
    const double y = (1 - static_cast<double>(py) / mapHeight) * (yMax - yMin) + yMin;
    return valueAt(x, y);
}

gdi::ColorWord GridFunction::steppedColor(double v) const {
    if (colors.empty()) return gdi::kBlack;
    const std::size_t last = colors.size() - 1;
    // A constant function has every level equal to its value; rounding in the
    // bilinear formula must not drop some of its pixels into the lowest band.
    if (!(maxValue > minValue)) return colors[last];
    const std::size_t count = std::min(levels.size(), last);
    // First k with v < levels[k] (levels ascend), or count when none: a NaN
    // compares false everywhere and lands in the top band.
    const auto first = std::upper_bound(levels.begin(), levels.begin() + count, v);
    return colors[static_cast<std::size_t>(first - levels.begin())];
}

gdi::ColorWord GridFunction::blendedColor(double v) const {
    if (colors.empty()) return gdi::kBlack;
    const int last = static_cast<int>(colors.size()) - 1;
    if (!(maxValue > minValue) || levels.empty()) return colors[last];
    const int count = std::min(static_cast<int>(levels.size()), last);
    const double h = (maxValue - minValue) / (2 * count + 2);
    if (v < minValue + h) return colors[0];
    if (v >= levels[count - 1] + h) return colors[last];
    // First k with v < levels[k] + h; those bounds ascend with k.
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (v < levels[mid] + h) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    const int k = low;
    if (k == count) return colors[last];
    const double t = 1 - (levels[k] + h - v) / (2 * h);
    const gdi::ColorWord a = colors[k];
    const gdi::ColorWord b = colors[k + 1];
    auto channel = [t](int ca, int cb) {
        const double c = ca + t * (cb - ca) + 0.5;
        return (c >= 0 && c < 256) ? static_cast<int>(c) : 0;
    };
    return gdi::rgb(channel(gdi::redOf(a), gdi::redOf(b)), channel(gdi::greenOf(a), gdi::greenOf(b)),
                    channel(gdi::blueOf(a), gdi::blueOf(b)));
}

}  // namespace terrava

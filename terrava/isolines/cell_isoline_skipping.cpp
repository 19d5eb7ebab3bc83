#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "terrava/isolines/cell_isoline_builder.h"

// The ranges that let the builder pass over cells and runs of cells that cannot hold a
// point of a level: the test of one cell, and the value ranges of the runs.
namespace terrava {
namespace {

// The margin of cannotHoldPoint's parabolic test for corners in [lo, hi]:
// sizeSum is |lo| + |hi|, spread hi - lo. Given a block's 2 * max(|lo|, |hi|)
// and range, each term, and so the sum, is at least that of every cell in it,
// as rounding keeps the order of ordered operands. The last term bounds the root
// formula's error for diagonals just above the flatness limit, which is in the
// frame's value unit.
double parabolicMargin(double sizeSum, double spread, double offCentre,
                       const IsolineTolerances& t) {
    return 2 * t.node + 1e-13 * sizeSum + spread * (1e-12 + 8 * offCentre) +
           1e-8 * spread * (spread / t.valueUnit);
}

}  // namespace

// True only when buildCell would find no point at all, so skipping the cell
// changes nothing.
//
// Linear mode tests exactly the conditions buildCell uses: a corner within the
// node tolerance, the centre (the corners' mean) within the centre tolerance,
// or the level strictly between two of the five values.
//
// Parabolic mode compares the level with the corners' range. Along a diagonal
// the bilinear function is a parabola whose values stay within that range,
// and the centre value read from it keeps the diagonal's parabola there too.
// The margin covers the node tolerance, rounding in the centre value, a centre
// that lies off the true middle by rounding, and the error of the root
// formula for nearly straight diagonals (at most eps * B^2 / |A| with |A| above
// the flatness limit). Cells whose centre valueAt finds in another cell are
// never skipped.
bool CellIsolineBuilder::cannotHoldPoint(int ix, int iy, bool parabolic, double level) const {
    const double vLL = grid.values[ix][iy];
    const double vLR = grid.values[ix + 1][iy];
    const double vUL = grid.values[ix][iy + 1];
    const double vUR = grid.values[ix + 1][iy + 1];
    if (!parabolic) {
        const double node = tolerances_.node;
        if (std::fabs(vLL - level) <= node || std::fabs(vLR - level) <= node ||
            std::fabs(vUL - level) <= node || std::fabs(vUR - level) <= node) {
            return false;
        }
        const double vC = (vLR + vLL + vUL + vUR) * 0.25;
        if (std::fabs(vC - level) <= tolerances_.centre) return false;
        const bool below = vLL < level || vLR < level || vUL < level || vUR < level || vC < level;
        const bool above = vLL > level || vLR > level || vUL > level || vUR > level || vC > level;
        return !(below && above);
    }
    if (!centreColumnOwn_[ix] || !centreRowOwn_[iy]) return false;
    const double sum = vLL + vLR + vUL + vUR;
    if (!(sum - sum == 0)) return false;  // an infinite or NaN corner: take the full path
    const double lo = std::min(std::min(vLL, vLR), std::min(vUL, vUR));
    const double hi = std::max(std::max(vLL, vLR), std::max(vUL, vUR));
    const double margin =
        parabolicMargin(std::fabs(lo) + std::fabs(hi), hi - lo, offCentre_, tolerances_);
    return level < lo - margin || level > hi + margin;
}

// A block whose range lies clear of the level by this margin skips in linear
// mode too: every corner is then more than twice the node tolerance from the
// level, and the centre, the corners' mean, on the same side by far more than
// the centre tolerance plus its rounding.
void CellIsolineBuilder::prepareBlocks() {
    if (blocks_ || !grid.hasNodes()) return;
    const int cellsX = grid.nodeCountX - 1;
    const std::size_t count = static_cast<std::size_t>(cellsX) * blocksPerColumn_;
    auto blocks = std::make_shared<BlockRanges>();
    blocks->low = std::make_unique_for_overwrite<double[]>(count);
    blocks->high = std::make_unique_for_overwrite<double[]>(count);
    for (int ix = 0; ix < cellsX; ++ix) {
        for (int b = 0; b < blocksPerColumn_; ++b) {
            const std::size_t k = static_cast<std::size_t>(ix) * blocksPerColumn_ + b;
            double margin;
            blockRange(ix, b, blocks->low[k], blocks->high[k], margin);
        }
    }
    blocks_ = std::move(blocks);
}

void CellIsolineBuilder::blockRange(int ix, int b, double& low, double& high,
                                    double& margin) const {
    const double* left = grid.values[ix];
    const double* right = grid.values[ix + 1];
    const int first = b * kBlockCells;
    const int last = std::min(first + kBlockCells, grid.nodeCountY - 1);
    double lo = left[first];
    double hi = lo;
    double sum = 0;
    for (int iy = first; iy <= last; ++iy) {
        lo = std::min(lo, std::min(left[iy], right[iy]));
        hi = std::max(hi, std::max(left[iy], right[iy]));
        sum += left[iy] + right[iy];
    }
    if (!(sum - sum == 0)) {  // an infinite or NaN corner: never skipped
        low = -std::numeric_limits<double>::infinity();
        high = std::numeric_limits<double>::infinity();
        margin = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    margin = parabolicMargin(2 * size, hi - lo, offCentre_, tolerances_);
    low = lo - margin;
    high = hi + margin;
}

}  // namespace terrava

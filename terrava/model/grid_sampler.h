#pragma once

#include <vector>

#include "terrava/model/grid_function.h"

// GridFunction::valueAt for the many look-ups of one drawing pass: the node
// lines of both axes, which the cell search and the bilinear formula compute
// afresh at each call, are worked out once. Every value is exactly valueAt's.
// The grid must not change while the sampler is in use.
namespace terrava {

class GridSampler {
public:
    explicit GridSampler(const GridFunction& grid);

    double valueAt(double x, double y) const {
        if (!hasNodes_) return 0;
        if (x < grid_.xMin || y < grid_.yMin || x > grid_.xMax || y > grid_.yMax) return 0;
        return grid_.bilinear(columns_.locate(x), rows_.locate(y));
    }
    AxisCell columnOf(double x) const { return columns_.locate(x); }
    AxisCell rowOf(double y) const { return rows_.locate(y); }
    // Whether valueAt takes (x, y) inside the domain and in the cell of high nodes i and j
    // (1-based, as AxisCell::index), and that cell's AxisCells, as columnOf and rowOf give
    // them; false, outputs untouched, otherwise.
    bool inCell(double x, double y, int i, int j, AxisCell& column, AxisCell& row) const {
        if (!hasNodes_ || x < grid_.xMin || y < grid_.yMin || x > grid_.xMax || y > grid_.yMax)
            return false;
        if (!columns_.holds(x, i) || !rows_.holds(y, j)) return false;
        column = columns_.cell(x, i);
        row = rows_.cell(y, j);
        return true;
    }

private:
    // One axis from low to high with n cells: bound[i] is the offset of node
    // line i from low as the grid computes it (span * i / n), line[i] the line itself.
    struct Axis {
        double low = 0;
        double span = 0;
        double perUnit = 0;  // n / span
        int n = 1;
        std::vector<double> bound;
        std::vector<double> line;

        void build(double lowEnd, double highEnd, int nodeCount);
        AxisCell locate(double v) const {
            const double offset = v - low;
            // Only a first guess, which the steps below correct to the exact cell: a
            // product in place of valueAt's quotient (an infinite or NaN guess goes to
            // the same end there as here).
            const double guess = offset * perUnit;
            int i;
            if (guess != guess || guess >= n) {
                i = n;
            } else if (guess < 1) {
                i = 1;
            } else {
                i = static_cast<int>(guess) + 1;
            }
            while (i > 1 && offset < bound[i - 1]) --i;
            while (i < n && !(offset < bound[i])) ++i;
            return cell(v, i);
        }
        // Whether locate(v) finds cell i: the one cell whose bounds hold v's offset, the
        // first and last taking in whatever lies beyond them.
        bool holds(double v, int i) const {
            const double offset = v - low;
            return i >= 1 && i <= n && (i == 1 || offset >= bound[i - 1]) &&
                   (i == n || offset < bound[i]);
        }
        AxisCell cell(double v, int i) const {
            AxisCell cell;
            cell.index = i;
            cell.fromLow = v - line[i - 1];
            cell.toHigh = line[i] - v;
            cell.width = line[i] - line[i - 1];
            return cell;
        }
    };

    const GridFunction& grid_;
    bool hasNodes_ = false;
    Axis columns_;
    Axis rows_;
};

}  // namespace terrava

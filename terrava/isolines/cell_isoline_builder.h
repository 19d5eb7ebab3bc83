#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "terrava/isolines/line.h"
#include "terrava/isolines/small_deque.h"
#include "terrava/model/grid_function.h"
#include "terrava/model/grid_sampler.h"

// The isoline of one level inside one grid cell. The walks over every cell of a grid
// (forEachSegment, forEachSegmentOfLevels) are templates defined in
// cell_isoline_traversal.h, which their callers include.
//
// Glossary:
//   cell       - cell (ix, iy) has corners LL = node (ix, iy), LR = (ix+1, iy),
//                UL = (ix, iy+1), UR = (ix+1, iy+1) and centre C.
//   triangle   - the cell split by its centre into four quarter-triangles:
//                upper (UL, UR, C), left (LL, UL, C), lower (LL, LR, C) and
//                right (LR, UR, C); the isoline is searched on their edges.
//   diagonal   - LL-UR and LR-UL through the centre; linear mode interpolates
//                each half (corner to centre) linearly, parabolic mode the whole
//                diagonal by the parabola through both corners and the centre.
//   segment    - a Line joining two points of one triangle, oriented so that
//                the larger values lie on its left.
namespace terrava {

// Roots of the diagonal parabola in [0, 1]: count is 0, 1 or 2 (-1 for a flat
// diagonal with equal ends, which has none).
struct ParabolaRoots {
    int count = 0;
    double first = 0;
    double second = 0;
};

// The tolerances of the cell procedure in the units of one grid. For a data file they are
// the documented numbers in domain and value units; for a raster (IsolineFrame::CellsAndRange)
// the same numbers with positions counted in cells and values in the value range, so that
// the isolines of a raster scaled in x, y or value by any factor are the same, scaled.
struct IsolineTolerances {
    double node = 0.00001;            // a corner lies on the level within this
    double centre = 1e-10;            // the centre lies on the level within this
    double flatness = 0.00001;        // a diagonal with |2a - 4b + 2c| up to this is straight
    double duplicateRadius2 = 1e-10;  // squared distance, in frame units, of a duplicate point
    double perUnitX = 1;              // frame units per domain unit along x (1 or 1 / dx)
    double perUnitY = 1;
    double unitX = 1;  // domain units per frame unit along x (1 or dx)
    double unitY = 1;
    // The frame value unit: 1, or the value range for a raster.
    double valueUnit = 1;

    static IsolineTolerances of(const GridFunction& grid);
};

class CellIsolineBuilder {
public:
    // No triangle ever collects more than 8 points (2 corners, the centre, an
    // outer-edge point and two roots of each diagonal), nor a cell more than 8
    // segments (2 per triangle).
    using PointList = SmallDeque<DPoint, 8>;
    using SegmentList = SmallDeque<Line, 8>;

    explicit CellIsolineBuilder(const GridFunction& grid);

    void clear();
    // Empties the lists, then leaves the segments of cell (ix, iy) for the
    // level in segments, in the order the triangles yield them. A hole (a NaN
    // corner) yields none.
    void buildCell(int ix, int iy, bool parabolic, double level);
    // Takes the first segment in domain coordinates; false when none is left.
    bool nextSegment(Line& line);

    // The documented rules; flatness and the tolerances' duplicate radius and frame are
    // those of a data file unless given.
    static ParabolaRoots parabolaRoots(double a, double b, double c, double level,
                                       double flatness = IsolineTolerances{}.flatness);
    static bool isNewPoint(const PointList& list, double x, double y,
                           const IsolineTolerances& tolerances = {});
    const IsolineTolerances& tolerances() const { return tolerances_; }
    // Joins the 2 to 4 points of a triangle into oriented segments appended
    // to segments; other counts give none.
    void linkTrianglePoints(const PointList& list);
    // True when segment A-C properly crosses segment E-G.
    static bool segmentsCross(const DPoint& A, const DPoint& C, const DPoint& E, const DPoint& G);
    // Swaps the ends when the value a tenth of its length to the right beats
    // the value as far to the left; true when it swapped them.
    bool orientSegment(Line& line) const;

    // Whether the builder takes its shortcuts (on by default; the result is the same
    // either way): buildCell first rules out cells that cannot hold a point of the
    // level, forEachSegment and forEachSegmentOfLevels whole blocks of cells, and
    // orientSegment compares its probes within the cell being built without locating them.
    void setShortcuts(bool on) { shortcuts_ = on; }
    // Whether buildCell orients the segments it links (on by default). A caller that
    // needs only some of them oriented turns it off and calls orientSegment itself, before
    // the next cell is built.
    void setOrientsSegments(bool on) { orientsSegments_ = on; }

    // Every segment of the level, cell by cell (ix outer, iy inner), handed to
    // visit in the order buildCell yields them; only the columns of cells
    // [columnBegin, columnEnd) when given. With shortcuts on, runs of
    // kBlockCells cells up a column whose values keep clear of the level are
    // passed over at once.
    template <typename Visit>
    void forEachSegment(bool parabolic, double level, Visit&& visit, int columnBegin = 0,
                        int columnEnd = -1);
    // Every segment of every level of sortedLevels (ascending, no NaN), for the columns of
    // cells [columnBegin, columnEnd): cell by cell (ix outer, iy inner), and within a cell
    // the levels in turn. Each run of kBlockCells cells is built only for the levels its
    // range can hold (all of them with shortcuts off), found by bisection; the range is
    // worked out as the run is reached, while its values are in the cache. Within a run
    // whose values are all finite, each cell is built only for the levels its own corners'
    // range, widened by the run's margin, can hold: that margin is at least the cell's own,
    // so the levels left out are those cannotHoldPoint would rule out.
    template <typename Visit>
    void forEachSegmentOfLevels(bool parabolic, std::span<const double> sortedLevels, Visit&& visit,
                                int columnBegin, int columnEnd);
    // Works out the value ranges of the runs of cells, once for any number of
    // levels (forEachSegment does it when it has not been done); copies of the
    // builder share the work.
    void prepareBlocks();
    static constexpr int kBlockCells = 8;

    const GridFunction& grid;
    PointList topPoints;
    PointList leftPoints;
    PointList bottomPoints;
    PointList rightPoints;
    SegmentList segments;

private:
    bool cannotHoldPoint(int ix, int iy, bool parabolic, double level) const;
    // True only when cannotHoldPoint holds for every cell of block b of column ix.
    bool blockCannotHoldPoint(int ix, int b, bool parabolic, double level) const {
        const std::size_t k = static_cast<std::size_t>(ix) * blocksPerColumn_ + b;
        if (!blockCanSkip(ix, b, parabolic)) return false;
        return level < blocks_->low[k] || level > blocks_->high[k];
    }
    // False for a block whose range rules out no level: in parabolic mode, one with a
    // cell whose centre valueAt finds in another cell.
    bool blockCanSkip(int ix, int b, bool parabolic) const {
        return !parabolic || (centreColumnOwn_[ix] && blockRowsOwn_[b]);
    }
    // The corners' range of block b of column ix, widened by a margin that bounds the
    // margin of each of its cells; -inf and +inf, and a NaN margin, when a corner is not
    // finite.
    void blockRange(int ix, int b, double& low, double& high, double& margin) const;
    double centreValue(int ix, int iy) const;

    // The steps of buildCell, in the order they add points: the values of one cell for
    // one level (vC set once the corners are in), and a point of the cell in cell units
    // (cx = ix + fraction across, cy likewise).
    struct CellValues {
        int ix;
        int iy;
        double level;
        double vLL;
        double vLR;
        double vUL;
        double vUR;
        double vC;
    };
    DPoint pointAt(double cx, double cy) const;
    // Corners within the node tolerance of the level, each into its two triangles.
    void addCornersOnLevel(const CellValues& cell);
    // The centre within the centre tolerance, into all four triangles.
    void addCentreOnLevel(const CellValues& cell);
    // The level strictly between the ends of an outer edge, into that edge's triangle.
    void addOuterEdgePoints(const CellValues& cell);
    // Linear mode: the level strictly between a corner and the centre, into the two
    // triangles sharing that half-diagonal.
    void addHalfDiagonalPoints(const CellValues& cell);
    // Parabolic mode: the roots on each whole diagonal, into the triangles on either
    // side of the half they fall in (the anti-diagonal's at the front of its lists).
    void addDiagonalRoots(const CellValues& cell);

    IsolineTolerances tolerances_;
    GridSampler sampler_;  // valueAt for orientSegment
    // The cell buildCell works on, where orientSegment first looks for its probes.
    int cellIx_ = 0;
    int cellIy_ = 0;
    double dx_ = 0;
    double dy_ = 0;
    bool shortcuts_ = true;
    bool orientsSegments_ = true;
    double offCentre_ = 0;  // bound on how far a computed centre may stray, in cells
    // valueAt's view of every cell centre, located once for the whole grid.
    std::vector<AxisCell> centreColumns_;
    std::vector<AxisCell> centreRows_;
    std::vector<unsigned char> centreColumnOwn_;  // 1 inside the domain and in its own column
    std::vector<unsigned char> centreRowOwn_;
    std::vector<unsigned char> centreColumnInside_;
    std::vector<unsigned char> centreRowInside_;
    // blockRange of every block of kBlockCells cells up a column (ix * blocksPerColumn_ + b).
    struct BlockRanges {
        std::unique_ptr<double[]> low;
        std::unique_ptr<double[]> high;
    };
    int blocksPerColumn_ = 0;
    std::shared_ptr<const BlockRanges> blocks_;
    std::vector<unsigned char> blockRowsOwn_;  // 1 when every row of block b is its centre's own
};

}  // namespace terrava

/*
 * Works out the isoline of one level inside one grid cell. buildCell treats the cell as four
 * triangles meeting at its centre, gathers the points where the level meets their sides in one
 * list per triangle, and linkTrianglePoints turns each list into segments, which nextSegment hands
 * out. Those lists and the segment queue are members emptied at the start of buildCell, so
 * segments must be taken before the next cell is built. The constructor prepares the tolerances
 * and cell centres that every cell then reuses.
 */
#include "terrava/isolines/cell_isoline_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace terrava {
namespace {

// The squared distance in frame units (domain units for a data file, where both factors are 1
// and the arithmetic is the documented one bit for bit).
double squaredDistance(const DPoint& a, const DPoint& b, const IsolineTolerances& t) {
    // Left squared because callers only compare distances. With cells 10 wide as the frame unit,
    // points 5 apart in x give 0.5, squared 0.25.
    const double x = (a.x - b.x) * t.perUnitX;
    const double y = (a.y - b.y) * t.perUnitY;
    return x * x + y * y;
}

// Both ends are excluded, since corners and centres on the level are added by their own steps. A
// NaN among the arguments gives false.
bool strictlyBetween(double level, double a, double b) {
    return (a < level && level < b) || (b < level && level < a);
}

// linkTrianglePoints chooses its pairing by the number of points, so a crossing that nearly
// coincides with a listed corner or centre must not be counted twice.
void addIfNew(CellIsolineBuilder::PointList& list, const DPoint& p, const IsolineTolerances& t) {
    if (CellIsolineBuilder::isNewPoint(list, p.x, p.y, t)) list.pushBack(p);
}

void addFrontIfNew(CellIsolineBuilder::PointList& list, const DPoint& p,
                   const IsolineTolerances& t) {
    if (CellIsolineBuilder::isNewPoint(list, p.x, p.y, t)) list.pushFront(p);
}

// Where valueAt finds the centre low + (i + 0.5) * step of each of the cells
// along one axis, whether it lies in the domain, and whether it lies in its own cell.
template <typename Locate>
void locateCentres(int cells, double low, double step, double high, Locate locate,
                   std::vector<AxisCell>& where, std::vector<unsigned char>& inside,
                   std::vector<unsigned char>& own) {
    where.resize(cells);
    inside.resize(cells);
    own.resize(cells);
    for (int i = 0; i < cells; ++i) {
        const double c = low + (i + 0.5) * step;
        inside[i] = !(c < low || c > high);
        // An outside centre leaves its entry in `where` unlocated, so readers must test `inside`
        // first, as centreValue does.
        if (inside[i]) where[i] = locate(c);
        // Located indices run one ahead of the loop's, hence i + 1; orientSegment passes cellIx_ +
        // 1 for the same reason. Rounding can place a centre in a neighbouring cell, which clears
        // this flag.
        own[i] = inside[i] && where[i].index == i + 1;
    }
}

}  // namespace

// A raster's frame: one unit a cell along each axis and the value range (or, for a
// constant raster, the size of its value) as the unit of values. The tolerances are
// the documented numbers in that frame.
IsolineTolerances IsolineTolerances::of(const GridFunction& grid) {
    IsolineTolerances t;
    // Any other frame, or a grid without nodes, keeps the default tolerances.
    if (grid.isolineFrame != IsolineFrame::CellsAndRange || !grid.hasNodes()) return t;
    const double dx = (grid.xMax - grid.xMin) / (grid.nodeCountX - 1);
    const double dy = (grid.yMax - grid.yMin) / (grid.nodeCountY - 1);
    // A zero, negative, infinite or NaN spacing on either axis leaves both axes with their default
    // units, so no reciprocal is taken of it.
    if (dx > 0 && dy > 0 && std::isfinite(dx) && std::isfinite(dy)) {
        t.unitX = dx;
        t.unitY = dy;
        t.perUnitX = 1 / dx;
        t.perUnitY = 1 / dy;
    }
    double unit = grid.maxValue - grid.minValue;
    // A raster holding -7 everywhere has range 0 and gets the unit 7. One holding only zeros still
    // has no usable unit, and its value tolerances stay unscaled.
    if (!(unit > 0 && std::isfinite(unit))) {
        unit = std::max(std::fabs(grid.minValue), std::fabs(grid.maxValue));
    }
    if (unit > 0 && std::isfinite(unit)) {
        t.valueUnit = unit;
        // Only the tolerances compared with values are scaled here; duplicateRadius2 needs no
        // scaling because squaredDistance already measures in frame units.
        t.node *= unit;
        t.centre *= unit;
        t.flatness *= unit;
    }
    return t;
}

CellIsolineBuilder::CellIsolineBuilder(const GridFunction& g)
    : grid(g), tolerances_(IsolineTolerances::of(g)), sampler_(g) {
    // Without nodes the spacings and centre tables stay unset; buildCell returns early on the same
    // test, before it would read them.
    if (!grid.hasNodes()) return;
    dx_ = (grid.xMax - grid.xMin) / (grid.nodeCountX - 1);
    dy_ = (grid.yMax - grid.yMin) / (grid.nodeCountY - 1);
    // Rounded up, so a shorter last block of rows is counted too.
    blocksPerColumn_ = (grid.nodeCountY - 1 + kBlockCells - 1) / kBlockCells;
    const double eps = std::numeric_limits<double>::epsilon();
    // Rounding error in a coordinate grows with its size, so dividing by the spacing expresses it
    // in cells: x near 1,000,000 with cells 0.5 wide contributes 2,000,000 epsilons before the
    // factor 4.
    offCentre_ = 4 * eps *
                 (std::max(std::fabs(grid.xMin), std::fabs(grid.xMax)) / dx_ +
                  std::max(std::fabs(grid.yMin), std::fabs(grid.yMax)) / dy_ + 4);

    locateCentres(
        grid.nodeCountX - 1, grid.xMin, dx_, grid.xMax,
        [this](double x) { return grid.columnOf(x); }, centreColumns_, centreColumnInside_,
        centreColumnOwn_);
    locateCentres(
        grid.nodeCountY - 1, grid.yMin, dy_, grid.yMax, [this](double y) { return grid.rowOf(y); },
        centreRows_, centreRowInside_, centreRowOwn_);
    // A block keeps its 1 only if every row in it has its centre located in that same row; a
    // single stray row clears the whole block.
    blockRowsOwn_.assign(blocksPerColumn_, 1);
    for (int iy = 0; iy < grid.nodeCountY - 1; ++iy) {
        if (!centreRowOwn_[iy]) blockRowsOwn_[iy / kBlockCells] = 0;
    }
}

void CellIsolineBuilder::clear() {
    topPoints.clear();
    leftPoints.clear();
    bottomPoints.clear();
    rightPoints.clear();
    segments.clear();
}

// valueAt at the centre of cell (ix, iy), from the centres located up front.
double CellIsolineBuilder::centreValue(int ix, int iy) const {
    // A centre outside the domain counts as 0, and its table entry must not be read.
    if (!centreColumnInside_[ix] || !centreRowInside_[iy]) return 0;
    return grid.bilinear(centreColumns_[ix], centreRows_[iy]);
}

// Points are added in a fixed order: corners, centre, outer edges, diagonals. The corners and
// centre go in unchecked, and the later steps drop crossings that coincide with them. List order
// also decides how linkTrianglePoints pairs the points. Clearing comes before every early return,
// so a skipped cell never shows the previous cell's segments.
void CellIsolineBuilder::buildCell(int ix, int iy, bool parabolic, double level) {
    clear();
    if (!grid.hasNodes()) return;
    if (shortcuts_ && cannotHoldPoint(ix, iy, parabolic, level)) return;

    // Values are indexed column first. The final 0 only fills vC until it is computed below;
    // addCornersOnLevel does not read it.
    CellValues cell{ix,
                    iy,
                    level,
                    grid.values[ix][iy],
                    grid.values[ix + 1][iy],
                    grid.values[ix][iy + 1],
                    grid.values[ix + 1][iy + 1],
                    0};
    // A hole (a corner without a value) holds no isoline, not even along an edge it
    // shares with a cell that has every value.
    if (cell.vLL != cell.vLL || cell.vLR != cell.vLR || cell.vUL != cell.vUL ||
        cell.vUR != cell.vUR) {
        return;
    }
    // orientSegment uses these for its shortcut, both from linkTrianglePoints and when a caller
    // such as drawBand orients segments itself, so they must be set before any linking.
    cellIx_ = ix;
    cellIy_ = iy;
    addCornersOnLevel(cell);
    cell.vC = parabolic ? centreValue(ix, iy) : (cell.vLR + cell.vLL + cell.vUL + cell.vUR) * 0.25;
    addCentreOnLevel(cell);
    addOuterEdgePoints(cell);
    if (!parabolic) {
        addHalfDiagonalPoints(cell);
    } else {
        addDiagonalRoots(cell);
    }
    linkTrianglePoints(topPoints);
    linkTrianglePoints(leftPoints);
    linkTrianglePoints(bottomPoints);
    linkTrianglePoints(rightPoints);
}

// Arguments are in cells from the grid's minimum corner, so 2.5 is the middle of the third column.
// Neighbouring cells pass the same integers for a shared corner and get identical coordinates.
DPoint CellIsolineBuilder::pointAt(double cx, double cy) const {
    return {grid.xMin + cx * dx_, grid.yMin + cy * dy_};
}

// Each corner belongs to two triangles and goes into both lists. Two corners of one edge on the
// level give that triangle two points, which can become a segment along the edge itself.
void CellIsolineBuilder::addCornersOnLevel(const CellValues& c) {
    const double node = tolerances_.node;
    if (std::fabs(c.vLL - c.level) <= node) {
        const DPoint LL = pointAt(c.ix, c.iy);
        leftPoints.pushBack(LL);
        bottomPoints.pushBack(LL);
    }
    if (std::fabs(c.vLR - c.level) <= node) {
        const DPoint LR = pointAt(c.ix + 1, c.iy);
        bottomPoints.pushBack(LR);
        rightPoints.pushBack(LR);
    }
    if (std::fabs(c.vUL - c.level) <= node) {
        const DPoint UL = pointAt(c.ix, c.iy + 1);
        topPoints.pushBack(UL);
        leftPoints.pushBack(UL);
    }
    if (std::fabs(c.vUR - c.level) <= node) {
        const DPoint UR = pointAt(c.ix + 1, c.iy + 1);
        topPoints.pushBack(UR);
        rightPoints.pushBack(UR);
    }
}

// The centre is a vertex of all four triangles, so it goes into every list.
void CellIsolineBuilder::addCentreOnLevel(const CellValues& c) {
    if (std::fabs(c.vC - c.level) > tolerances_.centre) return;
    const DPoint C = pointAt(c.ix + 0.5, c.iy + 0.5);
    topPoints.pushBack(C);
    leftPoints.pushBack(C);
    bottomPoints.pushBack(C);
    rightPoints.pushBack(C);
}

// Linear interpolation along each side: values 2 and 10 with level 5 give t = 3 / 8 = 0.375. Edges
// are walked in the direction of increasing index, so the two cells sharing an edge compute the
// same crossing.
void CellIsolineBuilder::addOuterEdgePoints(const CellValues& c) {
    const double level = c.level;
    if (c.vLL != c.vLR && strictlyBetween(level, c.vLL, c.vLR)) {
        const double t = (level - c.vLL) / (c.vLR - c.vLL);
        addIfNew(bottomPoints, pointAt(c.ix + t, c.iy), tolerances_);
    }
    if (c.vUL != c.vUR && strictlyBetween(level, c.vUL, c.vUR)) {
        const double t = (level - c.vUL) / (c.vUR - c.vUL);
        addIfNew(topPoints, pointAt(c.ix + t, c.iy + 1), tolerances_);
    }
    if (c.vLL != c.vUL && strictlyBetween(level, c.vLL, c.vUL)) {
        const double t = (level - c.vLL) / (c.vUL - c.vLL);
        addIfNew(leftPoints, pointAt(c.ix, c.iy + t), tolerances_);
    }
    if (c.vLR != c.vUR && strictlyBetween(level, c.vLR, c.vUR)) {
        const double t = (level - c.vLR) / (c.vUR - c.vLR);
        addIfNew(rightPoints, pointAt(c.ix + 1, c.iy + t), tolerances_);
    }
}

// Values run linearly from each corner to the centre, so s stays below 0.5: corner 0, centre 4 and
// level 3 give 0.5 * 3 / 4 = 0.375. Each half diagonal separates two triangles, hence two lists
// per crossing.
void CellIsolineBuilder::addHalfDiagonalPoints(const CellValues& c) {
    const double level = c.level;
    const double vC = c.vC;
    // s is the fraction of the whole diagonal.
    auto fraction = [&](double vK) { return 0.5 * (level - vK) / (vC - vK); };
    if (vC != c.vLL && strictlyBetween(level, c.vLL, vC)) {
        const double s = fraction(c.vLL);
        const DPoint p = pointAt(c.ix + s, c.iy + s);
        addIfNew(leftPoints, p, tolerances_);
        addIfNew(bottomPoints, p, tolerances_);
    }
    if (vC != c.vLR && strictlyBetween(level, c.vLR, vC)) {
        const double s = fraction(c.vLR);
        // This diagonal half starts at the right-hand side, so x runs backwards: s = 0.375 lands
        // at ix + 0.625, iy + 0.375.
        const DPoint p = pointAt(c.ix + 1 - s, c.iy + s);
        addIfNew(bottomPoints, p, tolerances_);
        addIfNew(rightPoints, p, tolerances_);
    }
    if (vC != c.vUL && strictlyBetween(level, c.vUL, vC)) {
        const double s = fraction(c.vUL);
        const DPoint p = pointAt(c.ix + s, c.iy + 1 - s);
        addIfNew(topPoints, p, tolerances_);
        addIfNew(leftPoints, p, tolerances_);
    }
    if (vC != c.vUR && strictlyBetween(level, c.vUR, vC)) {
        const double s = fraction(c.vUR);
        const DPoint p = pointAt(c.ix + 1 - s, c.iy + 1 - s);
        addIfNew(topPoints, p, tolerances_);
        addIfNew(rightPoints, p, tolerances_);
    }
}

// Each whole diagonal is a parabola through corner, centre and opposite corner, and may cross the
// level twice. The half in which a root falls selects the two triangles that receive it. A root
// count of -1 simply skips the loop.
void CellIsolineBuilder::addDiagonalRoots(const CellValues& c) {
    const ParabolaRoots main = parabolaRoots(c.vLL, c.vC, c.vUR, c.level, tolerances_.flatness);
    for (int r = 0; r < main.count; ++r) {
        const double s = r == 0 ? main.first : main.second;
        const DPoint p = pointAt(c.ix + s, c.iy + s);
        if (s < 0.5) {
            addIfNew(leftPoints, p, tolerances_);
            addIfNew(bottomPoints, p, tolerances_);
        } else {
            addIfNew(topPoints, p, tolerances_);
            addIfNew(rightPoints, p, tolerances_);
        }
    }
    const ParabolaRoots anti = parabolaRoots(c.vLR, c.vC, c.vUL, c.level, tolerances_.flatness);
    for (int r = 0; r < anti.count; ++r) {
        const double s = r == 0 ? anti.first : anti.second;
        const DPoint p = pointAt(c.ix + 1 - s, c.iy + s);
        if (s < 0.5) {
            // Roots of this diagonal go ahead of everything already listed, the second root ahead
            // of the first. Appending them instead would change the pairs joined for four points.
            addFrontIfNew(bottomPoints, p, tolerances_);
            addFrontIfNew(rightPoints, p, tolerances_);
        } else {
            addFrontIfNew(topPoints, p, tolerances_);
            addFrontIfNew(leftPoints, p, tolerances_);
        }
    }
}

bool CellIsolineBuilder::nextSegment(Line& line) {
    // With nothing left, `line` keeps its old contents.
    if (segments.empty()) return false;
    line = segments.popFront();
    return true;
}

ParabolaRoots CellIsolineBuilder::parabolaRoots(double a, double b, double c, double level,
                                                double flatness) {
    // The parabola A*s*s + B*s + a takes the values a, b and c at s = 0, 0.5 and 1. For 0, 4, 0
    // and level 3, A = -16, B = 16 and D = 64, giving the roots 0.25 and 0.75.
    const double A = 2 * a - 4 * b + 2 * c;
    const double B = 2 * b - 2 * a - 0.5 * A;
    ParabolaRoots result;
    // Also keeps a vanishing A out of the divisions below.
    if (std::fabs(A) <= flatness) {
        // A straight line from a to c; the centre value is ignored.
        if (a == c) {
            // Equal ends with no bend give no single crossing, whatever the level; -1 tells this
            // apart from 0, no root.
            result.count = -1;
        } else if (strictlyBetween(level, a, c)) {
            result.count = 1;
            result.first = (level - a) / (c - a);
        }
        return result;
    }
    const double D = B * B - 4 * A * (a - level);
    if (D < 0) return result;
    auto inside = [](double r) { return 0 <= r && r <= 1; };
    // The level just touches the parabola's turning point, so the two roots are one.
    if (D == 0) {
        const double r = -B / (2 * A);
        if (inside(r)) {
            result.count = 1;
            result.first = r;
        }
        return result;
    }
    if (!(D > 0)) return result;  // NaN
    const double root = std::sqrt(D);
    const double r1 = (root - B) / (2 * A);
    const double r2 = (-B - root) / (2 * A);
    // `first` is filled before `second`, so a count of 1 always means `first`. With a negative A,
    // r1 is the smaller root; with a positive A, the larger.
    if (inside(r1)) {
        result.first = r1;
        result.count = 1;
        if (inside(r2)) {
            result.second = r2;
            result.count = 2;
        }
    } else if (inside(r2)) {
        result.first = r2;
        result.count = 1;
    }
    return result;
}

bool CellIsolineBuilder::isNewPoint(const PointList& list, double x, double y,
                                    const IsolineTolerances& t) {
    for (const DPoint& p : list) {
        if (squaredDistance(p, {x, y}, t) < t.duplicateRadius2) return false;
    }
    return true;
}

// A list of fewer than two points, or more than four, yields no segment; a single point means the
// level merely touches the triangle.
void CellIsolineBuilder::linkTrianglePoints(const PointList& list) {
    auto emit = [this](const DPoint& a, const DPoint& b) {
        Line line{a, b};
        // When orientation is switched off, as drawIsolinesInBands does, the caller orients only
        // the segments that need it.
        if (orientsSegments_) orientSegment(line);
        segments.pushBack(line);
    };
    switch (list.size()) {
        case 2:
            emit(list[0], list[1]);
            break;
        case 3: {
            const DPoint &P0 = list[0], &P1 = list[1], &P2 = list[2];
            const double d01 = squaredDistance(P0, P1, tolerances_);
            const double d02 = squaredDistance(P0, P2, tolerances_);
            const double d12 = squaredDistance(P1, P2, tolerances_);
            // Three points become a path of two segments that leaves out the longest side.
            // Collinear points at 0, 3 and 1 have d01 = 9, d02 = 1 and d12 = 4, so both others are
            // joined to P2.
            if (d12 < d01 && d02 < d01) {
                emit(P1, P2);
                emit(P0, P2);
            } else {
                emit(P0, P1);
                if (d02 <= d12) {
                    emit(P0, P2);
                } else {
                    emit(P1, P2);
                }
            }
            break;
        }
        case 4:
            // First with third and second with fourth is the normal pairing; if those would cross,
            // the other pairing is used, since isolines of one level should not intersect within a
            // triangle.
            if (segmentsCross(list[0], list[2], list[1], list[3])) {
                emit(list[0], list[3]);
                emit(list[1], list[2]);
            } else {
                emit(list[0], list[2]);
                emit(list[1], list[3]);
            }
            break;
        default:
            break;
    }
}

bool CellIsolineBuilder::segmentsCross(const DPoint& A, const DPoint& C, const DPoint& E,
                                       const DPoint& G) {
    const double den = (G.y - E.y) * (C.x - A.x) - (G.x - E.x) * (C.y - A.y);
    // Parallel segments count as not crossing, even when they overlap on one line.
    if (den == 0) return false;
    const double s = ((G.x - E.x) * (A.y - E.y) - (G.y - E.y) * (A.x - E.x)) / den;
    const double u = ((C.x - A.x) * (A.y - E.y) - (A.x - E.x) * (C.y - A.y)) / den;
    // s and u are the positions of the meeting point along A-C and E-G. The strict bounds mean
    // that touching at an end is no crossing.
    return 0 < s && s < 1 && 0 < u && u < 1;
}

// Turns the segment so that the higher values lie on its left in domain coordinates, and returns
// whether the ends were swapped, which drawBand needs to swap its pixels too. For a segment
// running towards larger x, the plus probe lies above and the minus probe below.
bool CellIsolineBuilder::orientSegment(Line& line) const {
    const double dX = line.p2.x - line.p1.x;
    const double dY = line.p2.y - line.p1.y;
    // The probe of a tenth of the length along the perpendicular, in frame units.
    const double fX = dX * tolerances_.perUnitX;
    const double fY = dY * tolerances_.perUnitY;
    const double L = std::sqrt(fX * fX + fY * fY);
    const double nx = (L / 10) * -fY * tolerances_.unitX;
    const double ny = (L / 10) * fX * tolerances_.unitY;
    const double mx = line.p1.x + 0.5 * dX;
    const double my = line.p1.y + 0.5 * dY;
    // Both probes in the cell being built, as they nearly always are: their values are
    // two numerators over the same area, and division by a finite positive area keeps
    // their order (and makes no NaN of them), so only a larger numerator on the minus
    // side needs the quotients themselves.
    AxisCell plusColumn, plusRow, minusColumn, minusRow;
    if (shortcuts_ &&
        sampler_.inCell(mx + nx, my + ny, cellIx_ + 1, cellIy_ + 1, plusColumn, plusRow) &&
        sampler_.inCell(mx - nx, my - ny, cellIx_ + 1, cellIy_ + 1, minusColumn, minusRow) &&
        plusRow.width * plusColumn.width > 0 &&
        plusRow.width * plusColumn.width <= std::numeric_limits<double>::max()) {
        const double plus = grid.bilinearNumerator(plusColumn, plusRow);
        const double minus = grid.bilinearNumerator(minusColumn, minusRow);
        if (minus <= plus) return false;
        if (minus > plus) {
            // Different numerators can still round to equal quotients, which is a tie and must not
            // swap.
            if (!(grid.bilinear(minusColumn, minusRow) > grid.bilinear(plusColumn, plusRow)))
                return false;
            std::swap(line.p1, line.p2);
            return true;
        }
        // A NaN: the full rule below.
    }
    double vPlus = sampler_.valueAt(mx + nx, my + ny);
    double vMinus = sampler_.valueAt(mx - nx, my - ny);
    if (vPlus != vPlus || vMinus != vMinus) {
        // A probe fell into a hole (no value) beside the segment's cell: the other side
        // is compared with the midpoint, which lies on the isoline, instead.
        const double vMiddle = sampler_.valueAt(mx, my);
        // Extrapolates through the midpoint: middle 5 and minus 3 give plus 7. If both probes are
        // NaN, both stay NaN.
        if (vPlus != vPlus) vPlus = 2 * vMiddle - vMinus;
        if (vMinus != vMinus) vMinus = 2 * vMiddle - vPlus;
    }
    // Written as a negation so that ties and NaN leave the direction as it was.
    if (!(vMinus > vPlus)) return false;
    std::swap(line.p1, line.p2);
    return true;
}

}  // namespace terrava

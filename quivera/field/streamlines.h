#pragma once
// Evenly spaced streamlines of a sampled vector field, placed in the plane of the picture.
//
// Glossary:
//   plane       - the picture's plane in pixels: x rightwards, y upwards, node (row i,
//                 column j) of the grid at (j x cellWidth, i x cellHeight). Distances are
//                 measured here, so the picture has the same density at any grid size.
//   separation  - d_sep, the distance in plane pixels neighbouring lines keep.
//   test        - d_test: a line stops where it would come closer than this to another
//                 line (or to a far part of itself): kDownstreamTestRatio x d_sep where
//                 it is traced along the field, kUpstreamTestRatio x d_sep against it.
//                 Lines end downstream where a flow converges and start upstream where
//                 it diverges; the two distances balance the narrowest gaps of the one
//                 against the widest of the other.
//   hole        - a cell with a corner whose vx or vy is not finite (no data): no line
//                 point lies in one.
//   zero        - a point where the field's length is at most kZeroRatio times its
//                 greatest length over the grid: no line passes it.
//
// Placement follows Jobard and Lefer: a line is traced both ways from its seed; every
// finished line offers new seeds to either side of it, every half separation of its arc;
// a seed is taken when no line is closer than kSeedRatio x its offset from the line; a
// line that is too short is dropped. The offset is one separation where the field one
// separation beside the line runs parallel to it. Where the field turns between the two
// places, the lines beside each other converge one way and diverge the other, and the
// new line's distance to its parent grows along one of its two directions: there the
// offset shrinks by kOffsetTurnGain x d_sep x the sine of the turn, to no less than
// kLeastOffsetRatio x d_sep, so that the widening side of the pair stays nearer one
// separation. When no line has seeds left, a lattice of candidates half a separation
// apart is scanned for the next free place. Where the lines beside a candidate diverge
// so far that the gap is wider than kGapRatio x d_sep, the seed goes to the middle of
// the gap, so that the gaps of diverging flows stay narrow. The cell grid that answers
// the distance tests has cells one separation wide.
//
// Tracing runs on the field interpolated bilinearly between the nodes, along its
// direction in the plane (the field scaled to pixels), with an embedded fourth-order
// Runge-Kutta step (Cash-Karp) whose error and turning are held below fixed bounds. A
// line stops at the domain's edge, at a hole, at a zero, at the test distance from
// another line, and where it closes on itself: a line that comes back to its seed
// within kCloseTolerance pixels ends exactly there and is marked closed; one that passes
// its seed within a quarter of a separation (a spiral of a small pitch, or an orbit of the
// interpolated field that does not quite close) ends where it came nearest to the seed;
// one that passes wider stops where it first came within the test distance of itself.
//
// The placement is one sequence of decisions, each depending on every line before it,
// and gives the same lines at every thread count: threads only share the scan of the
// grid for its greatest length and the magnitudes along the finished lines.

#include <vector>

#include "quivera/field/vector_field.h"

namespace quivera {

// A sampled field as the placement reads it: any source of vectors on a regular grid
// (formula samples, measured data with holes) can be handed over in this form.
struct FlowGrid {
    int columns = 0;                        // nodes along x, at least 2
    int rows = 0;                           // nodes along y, at least 2
    const VectorSample* samples = nullptr;  // rows x columns, [row][column], row 0 at yMin;
                                            // a non-finite vx or vy: no data
    double xMin = 0.0;                      // domain of the nodes, xMin < xMax
    double xMax = 1.0;
    double yMin = 0.0;  // yMin < yMax
    double yMax = 1.0;
};

// The grid of a sampled VectorField.
FlowGrid flowGridOf(const VectorField& field);

struct StreamlineOptions {
    double separation = 16.0;  // d_sep, plane pixels, > 0
    double cellWidth = 1.0;    // plane pixels of one grid interval along x, > 0
    double cellHeight = 1.0;   // along y, > 0
    int threads = 1;           // at least 1
};

inline constexpr double kDownstreamTestRatio = 0.856;  // d_test / d_sep tracing along the field
inline constexpr double kUpstreamTestRatio = 0.813;    // and tracing against it
inline constexpr double kSeedRatio = 1.0;  // least distance of a seed to any line / its offset
inline constexpr double kGapRatio = 1.74;  // a wider gap is seeded in its middle
inline constexpr double kLeastOffsetRatio = 0.931;  // nearest seed offset beside a line / d_sep
inline constexpr double kOffsetTurnGain = 12.0;     // offset lost per unit sine of turn
inline constexpr double kMinLengthRatio = 2.0;      // shortest line kept, in separations
inline constexpr double kCloseTolerance = 0.5;      // pixels: a closed orbit meets its seed so near
inline constexpr double kZeroRatio = 1e-6;          // a zero of the field, relative to its greatest

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

struct Streamline {
    std::vector<PlanePoint> points;  // in the direction of the field (downstream)
    bool closed = false;             // a closed orbit: the last point is the first
    double meanMagnitude = 0.0;      // the field's length along the line, averaged over arc
};

// The streamlines of grid, in the order they were placed (which is the order they are
// drawn). Options out of range give no lines.
std::vector<Streamline> placeStreamlines(const FlowGrid& grid, const StreamlineOptions& options);

// The field's coordinates of a plane point.
struct DomainPoint {
    double x = 0.0;
    double y = 0.0;
};
DomainPoint domainPointOf(const FlowGrid& grid, const StreamlineOptions& options, PlanePoint p);

// The field at a plane point, interpolated bilinearly, in field units; false outside the
// grid and in holes.
bool flowAt(const FlowGrid& grid, const StreamlineOptions& options, PlanePoint p, double& vx,
            double& vy);

}  // namespace quivera

#include "quivera/field/streamlines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

#include "platform/base/parallel.h"

namespace quivera {

namespace {

// The integrator's bounds, in plane pixels and radians.
constexpr double kStepTolerance = 1e-3;      // error of one step
constexpr double kMaxTurn = 0.05;            // turning of the direction within one step (~3 deg)
constexpr double kMinStep = 1e-2;            // shorter steps end the line (edge, hole, zero)
constexpr double kMaxStepRatio = 0.25;       // longest step / d_sep
constexpr double kMaxStep = 4.0;             // and at most this many pixels
constexpr double kSeedSpacingRatio = 0.5;    // arc between two seed places / d_sep
constexpr double kMidSeedRatio = 0.87;       // least distance of a seed in a gap's middle
constexpr double kSelfExclusionRatio = 2.0;  // own points nearer in arc are no neighbours
constexpr double kNearOrbitRatio = 0.25;     // a spiral passing its seed so near ends there
constexpr double kCloseWindowRatio = 2.0;    // own points this near the seed may be closed on
constexpr double kLatticeRatio = 0.5;        // spacing of the free-place scan / d_sep
constexpr int kStallSteps = 400;             // so many tiny steps in a row end a line
constexpr long kMaxCells = 1L << 26;         // the cell grid's size limit

struct Vec {
    double x;
    double y;
};

double distance(Vec a, Vec b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from c to the segment from a to b.
double segmentDistance(Vec c, Vec a, Vec b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - c.x, a.y + t * dy - c.y);
}

// Runs work(part, begin, end) over [0, count) in `threads` contiguous parts on the one
// parallel driver; passes the first exception on.
template <class Work>
void runParts(long count, int threads, Work work) {
    const long parts = std::clamp<long>(threads, 1, std::max<long>(count, 1));
    base::runTasks(static_cast<int>(parts), static_cast<int>(parts), [&](int part, int) {
        work(long{part}, count * part / parts, count * (part + 1) / parts);
    });
}

// The field at plane point p in field units, bilinear between the nodes of its cell;
// false outside the grid and in holes.
bool interpolate(const FlowGrid& grid, double cellWidth, double cellHeight, Vec p, double& vx,
                 double& vy) {
    const double u = p.x / cellWidth;
    const double v = p.y / cellHeight;
    if (!(u >= 0.0 && v >= 0.0 && u <= grid.columns - 1 && v <= grid.rows - 1)) return false;
    const int j = std::min(static_cast<int>(u), grid.columns - 2);
    const int i = std::min(static_cast<int>(v), grid.rows - 2);
    const double fu = u - j;
    const double fv = v - i;
    const VectorSample* low = grid.samples + static_cast<std::ptrdiff_t>(i) * grid.columns + j;
    const VectorSample* high = low + grid.columns;
    // A non-finite corner makes the sum non-finite whatever its weight.
    vx = (1.0 - fv) * ((1.0 - fu) * low[0].vx + fu * low[1].vx) +
         fv * ((1.0 - fu) * high[0].vx + fu * high[1].vx);
    vy = (1.0 - fv) * ((1.0 - fu) * low[0].vy + fu * low[1].vy) +
         fv * ((1.0 - fu) * high[0].vy + fu * high[1].vy);
    return std::isfinite(vx) && std::isfinite(vy);
}

// A stored line point for the distance tests.
struct StoredPoint {
    float x;
    float y;
    float arc;  // signed arc from the line's seed, pixels
    int line;
    int next;  // the next point of its cell, -1 at the end
};

// What lies within the test distance of a point being traced.
struct Neighbourhood {
    bool other = false;     // a point of another line, or of a far part of this one
    bool nearSeed = false;  // a far point of this line close to its seed (a closing orbit)
};

class Placer {
public:
    Placer(const FlowGrid& grid, const StreamlineOptions& options)
        : grid_(grid),
          cellWidth_(options.cellWidth),
          cellHeight_(options.cellHeight),
          width_((grid.columns - 1) * options.cellWidth),
          height_((grid.rows - 1) * options.cellHeight),
          scaleX_(options.cellWidth * (grid.columns - 1) / (grid.xMax - grid.xMin)),
          scaleY_(options.cellHeight * (grid.rows - 1) / (grid.yMax - grid.yMin)),
          separation_(options.separation),
          downstreamTest_(kDownstreamTestRatio * options.separation),
          upstreamTest_(kUpstreamTestRatio * options.separation),
          maxStep_(std::min(kMaxStep, kMaxStepRatio * options.separation)),
          cellSize_(options.separation),
          cellsX_(static_cast<long>(width_ / cellSize_) + 1),
          cellsY_(static_cast<long>(height_ / cellSize_) + 1),
          threads_(options.threads) {}

    bool fits() const { return cellsX_ > 0 && cellsY_ > 0 && cellsX_ <= kMaxCells / cellsY_; }

    std::vector<Streamline> run() {
        zero2_ = greatestLength2() * kZeroRatio * kZeroRatio;
        heads_.assign(static_cast<std::size_t>(cellsX_ * cellsY_), -1);
        traceFrom({width_ / 2.0, height_ / 2.0});
        seedFromQueue();
        const double spacing = kLatticeRatio * separation_;
        const long nx = static_cast<long>(width_ / spacing) + 1;
        const long ny = static_cast<long>(height_ / spacing) + 1;
        for (long i = 0; i < ny; ++i) {
            for (long j = 0; j < nx; ++j) {
                const Vec c{std::min(j * spacing, width_), std::min(i * spacing, height_)};
                if (!seedable(c, separation_)) continue;
                traceFrom(c);
                seedFromQueue();
            }
        }
        measureMagnitudes();
        return std::move(lines_);
    }

private:
    // The largest squared plane length of the field over the nodes.
    double greatestLength2() const {
        const long count = static_cast<long>(grid_.rows) * grid_.columns;
        std::vector<double> greatest(static_cast<std::size_t>(std::max(threads_, 1)), 0.0);
        runParts(count, threads_, [&](long part, long begin, long end) {
            double best = 0.0;
            for (long n = begin; n < end; ++n) {
                const double px = grid_.samples[n].vx * scaleX_;
                const double py = grid_.samples[n].vy * scaleY_;
                const double length2 = px * px + py * py;
                if (std::isfinite(length2) && length2 > best) best = length2;
            }
            greatest[static_cast<std::size_t>(part)] = best;
        });
        return *std::max_element(greatest.begin(), greatest.end());
    }

    // The field at plane point p in field units; false outside the grid and in holes.
    bool field(Vec p, double& vx, double& vy) const {
        return interpolate(grid_, cellWidth_, cellHeight_, p, vx, vy);
    }

    // The unit direction of the field in the plane at p, times sign; false outside the
    // grid, in holes and at zeros.
    bool direction(Vec p, double sign, Vec& d) const {
        double vx;
        double vy;
        if (!field(p, vx, vy)) return false;
        const double px = vx * scaleX_;
        const double py = vy * scaleY_;
        const double length2 = px * px + py * py;
        if (!(length2 > zero2_) || !std::isfinite(length2)) return false;
        const double scale = sign / std::sqrt(length2);
        d = {px * scale, py * scale};
        return true;
    }

    // One Cash-Karp step of length h from p, whose direction there is k1: the
    // fourth-order point and the distance to the fifth-order one. False when a stage
    // leaves the field.
    bool step(Vec p, Vec k1, double h, double sign, Vec& next, double& error) const {
        Vec k2;
        Vec k3;
        Vec k4;
        Vec k5;
        Vec k6;
        if (!direction({p.x + h * (k1.x / 5.0), p.y + h * (k1.y / 5.0)}, sign, k2)) return false;
        if (!direction({p.x + h * (3.0 / 40.0 * k1.x + 9.0 / 40.0 * k2.x),
                        p.y + h * (3.0 / 40.0 * k1.y + 9.0 / 40.0 * k2.y)},
                       sign, k3))
            return false;
        if (!direction({p.x + h * (0.3 * k1.x - 0.9 * k2.x + 1.2 * k3.x),
                        p.y + h * (0.3 * k1.y - 0.9 * k2.y + 1.2 * k3.y)},
                       sign, k4))
            return false;
        if (!direction({p.x + h * (-11.0 / 54.0 * k1.x + 2.5 * k2.x - 70.0 / 27.0 * k3.x +
                                   35.0 / 27.0 * k4.x),
                        p.y + h * (-11.0 / 54.0 * k1.y + 2.5 * k2.y - 70.0 / 27.0 * k3.y +
                                   35.0 / 27.0 * k4.y)},
                       sign, k5))
            return false;
        if (!direction({p.x + h * (1631.0 / 55296.0 * k1.x + 175.0 / 512.0 * k2.x +
                                   575.0 / 13824.0 * k3.x + 44275.0 / 110592.0 * k4.x +
                                   253.0 / 4096.0 * k5.x),
                        p.y + h * (1631.0 / 55296.0 * k1.y + 175.0 / 512.0 * k2.y +
                                   575.0 / 13824.0 * k3.y + 44275.0 / 110592.0 * k4.y +
                                   253.0 / 4096.0 * k5.y)},
                       sign, k6))
            return false;
        const auto fourth = [&](double a1, double a3, double a4, double a5, double a6) {
            return h * (2825.0 / 27648.0 * a1 + 18575.0 / 48384.0 * a3 + 13525.0 / 55296.0 * a4 +
                        277.0 / 14336.0 * a5 + 0.25 * a6);
        };
        const auto fifth = [&](double a1, double a3, double a4, double a6) {
            return h * (37.0 / 378.0 * a1 + 250.0 / 621.0 * a3 + 125.0 / 594.0 * a4 +
                        512.0 / 1771.0 * a6);
        };
        const double dx4 = fourth(k1.x, k3.x, k4.x, k5.x, k6.x);
        const double dy4 = fourth(k1.y, k3.y, k4.y, k5.y, k6.y);
        next = {p.x + dx4, p.y + dy4};
        error =
            std::hypot(fifth(k1.x, k3.x, k4.x, k6.x) - dx4, fifth(k1.y, k3.y, k4.y, k6.y) - dy4);
        return true;
    }

    long cellOf(double x, double y) const {
        const long cx = std::clamp(static_cast<long>(x / cellSize_), 0L, cellsX_ - 1);
        const long cy = std::clamp(static_cast<long>(y / cellSize_), 0L, cellsY_ - 1);
        return cy * cellsX_ + cx;
    }

    void store(Vec p, double arc, int line) {
        // The cell of the stored (rounded) coordinates, which unstoreTo finds again.
        const float x = static_cast<float>(p.x);
        const float y = static_cast<float>(p.y);
        const long cell = cellOf(x, y);
        stored_.push_back(
            {x, y, static_cast<float>(arc), line, heads_[static_cast<std::size_t>(cell)]});
        heads_[static_cast<std::size_t>(cell)] = static_cast<int>(stored_.size() - 1);
    }

    // Takes back the last stored points, down to count of them; they head their cells.
    void unstoreTo(std::size_t count) {
        while (stored_.size() > count) {
            const StoredPoint& p = stored_.back();
            heads_[static_cast<std::size_t>(cellOf(p.x, p.y))] = p.next;
            stored_.pop_back();
        }
    }

    // Calls visit(point) for the stored points of the cells around p (radius <= cellSize_).
    template <class Visit>
    void forNeighbours(Vec p, Visit visit) const {
        const long cx = std::clamp(static_cast<long>(p.x / cellSize_), 0L, cellsX_ - 1);
        const long cy = std::clamp(static_cast<long>(p.y / cellSize_), 0L, cellsY_ - 1);
        for (long y = std::max(cy - 1, 0L); y <= std::min(cy + 1, cellsY_ - 1); ++y) {
            for (long x = std::max(cx - 1, 0L); x <= std::min(cx + 1, cellsX_ - 1); ++x) {
                for (int k = heads_[static_cast<std::size_t>(y * cellsX_ + x)]; k >= 0;
                     k = stored_[static_cast<std::size_t>(k)].next)
                    visit(stored_[static_cast<std::size_t>(k)]);
            }
        }
    }

    // The distance from p to the nearest stored point, skipping line `skip`; radius
    // when none is nearer than radius (at most one cell).
    double nearest(Vec p, double radius, int skip = -1) const {
        double best2 = radius * radius;
        forNeighbours(p, [&](const StoredPoint& s) {
            if (s.line == skip) return;
            const double dx = s.x - p.x;
            const double dy = s.y - p.y;
            best2 = std::min(best2, dx * dx + dy * dy);
        });
        return std::sqrt(best2);
    }

    Neighbourhood neighbourhood(Vec p, int line, double arc, double sign) const {
        Neighbourhood n;
        const double test = sign > 0.0 ? downstreamTest_ : upstreamTest_;
        const double test2 = test * test;
        const double exclusion = kSelfExclusionRatio * separation_;
        const double window = kCloseWindowRatio * separation_;
        forNeighbours(p, [&](const StoredPoint& s) {
            const double dx = s.x - p.x;
            const double dy = s.y - p.y;
            if (dx * dx + dy * dy >= test2) return;
            if (s.line != line) {
                n.other = true;
            } else if (std::abs(s.arc - arc) >= exclusion) {
                if (std::abs(s.arc) < window)
                    n.nearSeed = true;
                else
                    n.other = true;
            }
        });
        return n;
    }

    // A place a line may start from: in the field and at least least away from every line.
    bool seedable(Vec c, double least) const {
        Vec d;
        return direction(c, 1.0, d) && nearest(c, least) >= least;
    }

    // Traces one direction of line `line` from seed; appends the points after the seed to
    // points and stores them. True when the line closed on its seed.
    bool trace(Vec seed, double sign, int line, bool mayClose, std::vector<Vec>& points,
               double& arcLength) {
        Vec p = seed;
        Vec k1;
        arcLength = 0.0;
        if (!direction(p, sign, k1)) return false;
        const double cosTurn = std::cos(kMaxTurn);
        double h = maxStep_;
        std::size_t approachStart = 0;  // points kept when the line came near its seed
        std::size_t approachStored = 0;
        double approachArc = 0.0;
        bool approaching = false;
        double seedDistance = 0.0;
        double arc = 0.0;  // of the step being tried; arcLength is the last kept point's
        int tinySteps = 0;
        const double longest = 4.0 * (width_ + height_) + 2.0 * width_ * height_ / upstreamTest_;
        const auto endApproach = [&] {
            if (!approaching) return;
            points.resize(approachStart);
            unstoreTo(approachStored);
            arcLength = approachArc;
        };
        for (;;) {
            Vec q;
            Vec kq;
            double error = 0.0;
            for (;;) {
                bool ok = step(p, k1, h, sign, q, error) && direction(q, sign, kq);
                if (ok && error <= kStepTolerance && k1.x * kq.x + k1.y * kq.y >= cosTurn) break;
                if (ok && error > kStepTolerance)
                    h *= std::clamp(0.9 * std::pow(kStepTolerance / error, 0.25), 0.1, 0.5);
                else
                    h *= 0.5;
                if (h < kMinStep) {
                    endApproach();
                    return false;
                }
            }
            const double length = distance(p, q);
            if (mayClose && arcLength > 4.0 * kCloseTolerance &&
                segmentDistance(seed, p, q) <= kCloseTolerance) {
                points.push_back(seed);
                arcLength += distance(p, seed);
                return true;
            }
            arc = arcLength + length;
            const Neighbourhood around = neighbourhood(q, line, sign * arc, sign);
            if (around.other) {
                endApproach();
                return false;
            }
            if (around.nearSeed && mayClose) {
                const double d = distance(q, seed);
                if (!approaching) {
                    approaching = true;
                    approachStart = points.size();
                    approachStored = stored_.size();
                    approachArc = arcLength;
                } else if (d > seedDistance) {
                    // It passed its seed: a spiral, not an orbit. One that passed within a
                    // fraction of a separation ends there, nearly closed; a wider one ends
                    // where it first came within the test distance of itself.
                    if (seedDistance > kNearOrbitRatio * separation_) endApproach();
                    return false;
                }
                seedDistance = d;
            } else if (around.nearSeed || approaching) {
                if (!approaching || seedDistance > kNearOrbitRatio * separation_) endApproach();
                return false;
            }
            points.push_back(q);
            store(q, sign * arc, line);
            arcLength = arc;
            tinySteps = h < 10.0 * kMinStep ? tinySteps + 1 : 0;
            if (tinySteps > kStallSteps || arcLength > longest) {
                endApproach();
                return false;
            }
            p = q;
            k1 = kq;
            if (error < kStepTolerance)
                h = std::min(
                    maxStep_,
                    h * std::clamp(0.9 * std::pow(kStepTolerance / std::max(error, 1e-300), 0.2),
                                   1.0, 2.0));
        }
    }

    // Traces a line from seed both ways; keeps it, to be seeded from later, when it is
    // long enough.
    void traceFrom(Vec seed) {
        Vec d;
        if (!direction(seed, 1.0, d)) return;
        const int line = static_cast<int>(lines_.size());
        const std::size_t storedBefore = stored_.size();
        store(seed, 0.0, line);
        std::vector<Vec> forward;
        std::vector<Vec> backward;
        double forwardArc = 0.0;
        double backwardArc = 0.0;
        const bool closed = trace(seed, 1.0, line, true, forward, forwardArc);
        if (!closed) trace(seed, -1.0, line, false, backward, backwardArc);
        if (!closed && forwardArc + backwardArc < kMinLengthRatio * separation_) {
            unstoreTo(storedBefore);
            return;
        }
        Streamline streamline;
        streamline.closed = closed;
        streamline.points.reserve(backward.size() + 1 + forward.size());
        for (auto it = backward.rbegin(); it != backward.rend(); ++it)
            streamline.points.push_back({it->x, it->y});
        streamline.points.push_back({seed.x, seed.y});
        for (const Vec& p : forward) streamline.points.push_back({p.x, p.y});
        lines_.push_back(std::move(streamline));
    }

    // Seeds beside every line not seeded from yet, in the order they were made.
    void seedFromQueue() {
        while (nextToSeed_ < lines_.size()) {
            const std::size_t line = nextToSeed_++;
            // The line's points are copied: tracing a new line may grow lines_.
            const std::vector<PlanePoint> points = lines_[line].points;
            const std::size_t count = points.size();
            if (count < 2) continue;
            double sinceSeed = kSeedSpacingRatio * separation_;
            for (std::size_t k = 0; k < count; ++k) {
                if (k > 0)
                    sinceSeed +=
                        std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
                if (sinceSeed < kSeedSpacingRatio * separation_) continue;
                sinceSeed = 0.0;
                const PlanePoint& a = points[k == 0 ? 0 : k - 1];
                const PlanePoint& b = points[k + 1 < count ? k + 1 : count - 1];
                const double dx = b.x - a.x;
                const double dy = b.y - a.y;
                const double length = std::hypot(dx, dy);
                if (!(length > 0.0)) continue;
                const Vec normal{-dy / length, dx / length};
                for (const double side : {1.0, -1.0})
                    seedBeside({points[k].x, points[k].y}, {side * normal.x, side * normal.y},
                               static_cast<int>(line));
            }
        }
    }

    // One seed place beside point p of line `line`, in the direction normal.
    void seedBeside(Vec p, Vec normal, int line) {
        Vec c{p.x + separation_ * normal.x, p.y + separation_ * normal.y};
        Vec d;
        if (!direction(c, 1.0, d)) return;
        // Nearer where the field turns between p and c.
        double offset = separation_;
        Vec along;
        if (direction(p, 1.0, along)) {
            const double turn = std::abs(along.x * d.y - along.y * d.x);
            offset *= std::max(kLeastOffsetRatio, 1.0 - kOffsetTurnGain * turn);
            c = {p.x + offset * normal.x, p.y + offset * normal.y};
            if (!direction(c, 1.0, d)) return;
        }
        const double seedDistance = kSeedRatio * offset;
        if (nearest(c, seedDistance) >= seedDistance) {
            traceFrom(c);
            return;
        }
        // A line beyond c: when the gap to it is wide, seed its middle.
        const double beyond = nearest(c, separation_, line);
        const double gap = offset + beyond;
        if (beyond >= separation_ || gap < kGapRatio * separation_) return;
        const Vec middle{p.x + 0.5 * gap * normal.x, p.y + 0.5 * gap * normal.y};
        if (seedable(middle, kMidSeedRatio * separation_)) traceFrom(middle);
    }

    // The field's length along each line, averaged over arc.
    void measureMagnitudes() {
        runParts(static_cast<long>(lines_.size()), threads_, [&](long, long begin, long end) {
            for (long n = begin; n < end; ++n) {
                Streamline& line = lines_[static_cast<std::size_t>(n)];
                double total = 0.0;
                double sum = 0.0;
                double previous = 0.0;
                for (std::size_t k = 0; k < line.points.size(); ++k) {
                    double vx = 0.0;
                    double vy = 0.0;
                    const Vec p{line.points[k].x, line.points[k].y};
                    const double m = field(p, vx, vy) ? std::hypot(vx, vy) : previous;
                    if (k > 0) {
                        const double length =
                            std::hypot(p.x - line.points[k - 1].x, p.y - line.points[k - 1].y);
                        sum += 0.5 * (m + previous) * length;
                        total += length;
                    }
                    previous = m;
                }
                line.meanMagnitude = total > 0.0 ? sum / total : previous;
            }
        });
    }

    const FlowGrid& grid_;
    double cellWidth_;
    double cellHeight_;
    double width_;  // the plane's extent, pixels
    double height_;
    double scaleX_;  // plane pixels per field unit
    double scaleY_;
    double separation_;
    double downstreamTest_;  // d_test of a line traced along the field
    double upstreamTest_;    // and against it
    double maxStep_;
    double cellSize_;
    long cellsX_;
    long cellsY_;
    int threads_;
    double zero2_ = 0.0;
    std::vector<int> heads_;
    std::vector<StoredPoint> stored_;
    std::vector<Streamline> lines_;
    std::size_t nextToSeed_ = 0;
};

bool usable(const FlowGrid& grid, const StreamlineOptions& options) {
    const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    return grid.columns >= 2 && grid.rows >= 2 && grid.samples != nullptr &&
           std::isfinite(grid.xMin) && std::isfinite(grid.xMax) && grid.xMin < grid.xMax &&
           std::isfinite(grid.yMin) && std::isfinite(grid.yMax) && grid.yMin < grid.yMax &&
           positive(options.separation) && positive(options.cellWidth) &&
           positive(options.cellHeight) && options.threads >= 1 &&
           positive((grid.columns - 1) * options.cellWidth) &&
           positive((grid.rows - 1) * options.cellHeight);
}

}  // namespace

FlowGrid flowGridOf(const VectorField& field) {
    FlowGrid grid;
    if (field.vectors.empty()) return grid;
    grid.columns = field.vectors.columns();
    grid.rows = field.vectors.rows();
    grid.samples = field.vectors[0];
    grid.xMin = field.xMin;
    grid.xMax = field.xMax;
    grid.yMin = field.yMin;
    grid.yMax = field.yMax;
    return grid;
}

std::vector<Streamline> placeStreamlines(const FlowGrid& grid, const StreamlineOptions& options) {
    if (!usable(grid, options)) return {};
    Placer placer(grid, options);
    if (!placer.fits()) return {};
    return placer.run();
}

DomainPoint domainPointOf(const FlowGrid& grid, const StreamlineOptions& options, PlanePoint p) {
    return {grid.xMin + p.x / options.cellWidth * (grid.xMax - grid.xMin) / (grid.columns - 1),
            grid.yMin + p.y / options.cellHeight * (grid.yMax - grid.yMin) / (grid.rows - 1)};
}

bool flowAt(const FlowGrid& grid, const StreamlineOptions& options, PlanePoint p, double& vx,
            double& vy) {
    return usable(grid, options) &&
           interpolate(grid, options.cellWidth, options.cellHeight, {p.x, p.y}, vx, vy);
}

}  // namespace quivera

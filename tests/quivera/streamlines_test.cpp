// Streamline placement on small fields whose lines are known: a uniform flow, a rigid
// vortex, a source, a saddle, holes, the separation rule on random fields, one and several
// threads, tangency, and options that give no lines.

#include "quivera/field/streamlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace quivera::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A field of formula f over [xMin, xMax] x [yMin, yMax] on columns x rows nodes.
struct SampledField {
    std::vector<VectorSample> samples;
    FlowGrid grid;
    SampledField(int columns, int rows, double xMin, double xMax, double yMin, double yMax,
                 const std::function<VectorSample(double, double)>& f)
        : samples(static_cast<std::size_t>(columns) * rows) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                samples[static_cast<std::size_t>(i) * columns + j] =
                    f(xMin + (xMax - xMin) * j / (columns - 1),
                      yMin + (yMax - yMin) * i / (rows - 1));
        grid = {columns, rows, samples.data(), xMin, xMax, yMin, yMax};
    }
};

StreamlineOptions optionsFor(double separation, double cell, int threads = 1) {
    StreamlineOptions options;
    options.separation = separation;
    options.cellWidth = cell;
    options.cellHeight = cell;
    options.threads = threads;
    return options;
}

double arcOf(const Streamline& line) {
    double arc = 0.0;
    for (std::size_t k = 1; k < line.points.size(); ++k)
        arc += std::hypot(line.points[k].x - line.points[k - 1].x,
                          line.points[k].y - line.points[k - 1].y);
    return arc;
}

TEST(Streamlines, UniformFlowGivesStraightParallelLinesOneSeparationApart) {
    // 200 x 200 pixels; the first line runs through the middle, the others 16 pixels apart.
    const SampledField field(11, 11, 0.0, 1.0, 0.0, 1.0, [](double, double) {
        return VectorSample{1.0f, 0.0f};
    });
    const std::vector<Streamline> lines = placeStreamlines(field.grid, optionsFor(16.0, 20.0));
    ASSERT_EQ(lines.size(), 13u);  // y = 4, 20, ..., 196
    std::vector<double> heights;
    for (const Streamline& line : lines) {
        ASSERT_GE(line.points.size(), 2u);
        EXPECT_FALSE(line.closed);
        for (std::size_t k = 0; k < line.points.size(); ++k) {
            EXPECT_NEAR(line.points[k].y, line.points[0].y, 1e-9);
            if (k > 0) {
                EXPECT_GT(line.points[k].x, line.points[k - 1].x);  // downstream
            }
        }
        EXPECT_NEAR(line.points.front().x, 0.0, 0.05);  // edge to edge
        EXPECT_NEAR(line.points.back().x, 200.0, 0.05);
        heights.push_back(line.points[0].y);
    }
    EXPECT_NEAR(heights[0], 100.0, 1e-9);
    std::sort(heights.begin(), heights.end());
    for (std::size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], 4.0 + 16.0 * k, 1e-9);
}

TEST(Streamlines, RigidVortexGivesCirclesClosedWithinHalfAPixel) {
    // (-y, x) is linear, so bilinear interpolation keeps it exact: every orbit is a circle.
    const SampledField field(21, 21, -1.0, 1.0, -1.0, 1.0, [](double x, double y) {
        return VectorSample{static_cast<float>(-y), static_cast<float>(x)};
    });
    const std::vector<Streamline> lines = placeStreamlines(field.grid, optionsFor(16.0, 10.0));
    int closed = 0;
    for (const Streamline& line : lines) {
        const double r0 = std::hypot(line.points[0].x - 100.0, line.points[0].y - 100.0);
        for (const PlanePoint& p : line.points)
            EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 100.0), r0, 0.05);
        if (r0 < 100.0 - 0.5) {
            // Circles inside the domain close on themselves, ending at their first point,
            // after exactly one turn.
            ASSERT_TRUE(line.closed) << "radius " << r0;
            EXPECT_EQ(line.points.back().x, line.points.front().x);
            EXPECT_EQ(line.points.back().y, line.points.front().y);
            const PlanePoint& before = line.points[line.points.size() - 2];
            EXPECT_LE(std::hypot(before.x - line.points[0].x, before.y - line.points[0].y), 4.5);
            EXPECT_NEAR(arcOf(line), 2.0 * M_PI * r0, 0.01 * r0 + 0.5);
            ++closed;
        } else {
            EXPECT_FALSE(line.closed);
        }
        // Counterclockwise: the field's own sense.
        const PlanePoint& a = line.points[0];
        const PlanePoint& b = line.points[1];
        EXPECT_GT((a.x - 100.0) * (b.y - 100.0) - (a.y - 100.0) * (b.x - 100.0), 0.0);
    }
    EXPECT_GE(closed, 5);
}

TEST(Streamlines, WeakSpiralTurnsEndNearlyClosed) {
    // A sink that draws in by a pixel or two a turn: each turn passes its seed within a
    // quarter separation and ends there, with no gap left open.
    const SampledField field(21, 21, -1.0, 1.0, -1.0, 1.0, [](double x, double y) {
        return VectorSample{static_cast<float>(-y - 0.004 * x), static_cast<float>(x - 0.004 * y)};
    });
    const std::vector<Streamline> lines = placeStreamlines(field.grid, optionsFor(16.0, 10.0));
    int turns = 0;
    for (const Streamline& line : lines) {
        bool inside = true;
        for (const PlanePoint& p : line.points)
            inside = inside && std::hypot(p.x - 100.0, p.y - 100.0) < 99.0;
        if (!inside || arcOf(line) < 2.0 * 16.0) continue;
        // Near the centre the pitch falls below half a pixel, and the turn closes.
        if (line.closed) continue;
        const PlanePoint& a = line.points.front();
        const PlanePoint& b = line.points.back();
        EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 0.25 * 16.0 + 4.0);
        ++turns;
    }
    EXPECT_GE(turns, 3);
}

TEST(Streamlines, SourceGivesRadialLinesOutwards) {
    const SampledField field(21, 21, -1.0, 1.0, -1.0, 1.0, [](double x, double y) {
        return VectorSample{static_cast<float>(x), static_cast<float>(y)};
    });
    const std::vector<Streamline> lines = placeStreamlines(field.grid, optionsFor(12.0, 10.0));
    ASSERT_GE(lines.size(), 20u);
    for (const Streamline& line : lines) {
        const double ax = line.points[0].x - 100.0;
        const double ay = line.points[0].y - 100.0;
        double previous = 0.0;
        for (const PlanePoint& p : line.points) {
            const double dx = p.x - 100.0;
            const double dy = p.y - 100.0;
            const double r = std::hypot(dx, dy);
            EXPECT_LT(std::abs(ax * dy - ay * dx) / (std::hypot(ax, ay) * r), 1e-3);  // on one ray
            EXPECT_GE(r, previous);
            previous = r;
        }
        // Every line runs out to the domain's edge.
        const PlanePoint& end = line.points.back();
        EXPECT_LT(std::min({end.x, end.y, 200.0 - end.x, 200.0 - end.y}), 0.05);
    }
}

TEST(Streamlines, SeedsComeNearerWhereTheFieldTurnsAcrossTheLines) {
    // Lines that all enter at the left edge (x = 0) and run rightwards: a shear flow,
    // whose lines are parallel at any speed, and the rays of a source 2000 pixels to the
    // left, which turn by about d_sep / 2000 between a line and the place one separation
    // beside it and so are seeded nearer their parents: 1 - 12 x 16 / 2000 of a separation,
    // raised to the least offset. Measured across the lines where they enter, neighbours
    // keep that offset.
    struct Case {
        const char* what;
        std::function<VectorSample(double, double)> flow;
        double least;  // the gap of neighbours at x = 0, in separations
        double most;
    };
    const double separation = 16.0;
    const std::vector<Case> cases{
        {"shear",
         [](double, double y) {
             return VectorSample{static_cast<float>(1.0 + y), 0.0f};
         },
         1.0 - 1e-9, 1.0 + 1e-9},
        {"far source",
         [](double x, double y) {
             return VectorSample{static_cast<float>(x + 10.0), static_cast<float>(y - 0.5)};
         },
         0.98 * kLeastOffsetRatio, 0.95}};
    for (const Case& c : cases) {
        // 200 x 200 pixels.
        const SampledField field(41, 41, 0.0, 1.0, 0.0, 1.0, c.flow);
        const std::vector<Streamline> lines =
            placeStreamlines(field.grid, optionsFor(separation, 5.0));
        ASSERT_GE(lines.size(), 10u) << c.what;
        // Each line's height and direction where it enters.
        std::vector<std::pair<double, double>> entries;
        for (const Streamline& line : lines) {
            ASSERT_GE(line.points.size(), 2u);
            const PlanePoint& a = line.points[0];
            const PlanePoint& b = line.points[1];
            ASSERT_LT(a.x, 0.05) << c.what;
            const double slope = (b.y - a.y) / (b.x - a.x);
            entries.push_back({a.y - a.x * slope, std::atan(slope)});
        }
        std::sort(entries.begin(), entries.end());
        for (std::size_t k = 1; k < entries.size(); ++k) {
            const double across = (entries[k].first - entries[k - 1].first) *
                                  std::cos(0.5 * (entries[k].second + entries[k - 1].second));
            EXPECT_GE(across, c.least * separation) << c.what << " line " << k;
            EXPECT_LE(across, c.most * separation) << c.what << " line " << k;
        }
    }
}

TEST(Streamlines, SaddleLinesStayOnTheirSideOfBothSeparatrices) {
    const SampledField field(41, 41, -1.0, 1.0, -1.0, 1.0, [](double x, double y) {
        return VectorSample{static_cast<float>(x), static_cast<float>(-y)};
    });
    const std::vector<Streamline> lines = placeStreamlines(field.grid, optionsFor(10.0, 5.0));
    ASSERT_GE(lines.size(), 10u);
    for (const Streamline& line : lines) {
        int xSide = 0;
        int ySide = 0;
        for (const PlanePoint& p : line.points) {
            const double x = p.x - 100.0;
            const double y = p.y - 100.0;
            if (std::abs(x) > 1e-9) {
                const int side = x > 0 ? 1 : -1;
                EXPECT_TRUE(xSide == 0 || xSide == side);
                xSide = side;
            }
            if (std::abs(y) > 1e-9) {
                const int side = y > 0 ? 1 : -1;
                EXPECT_TRUE(ySide == 0 || ySide == side);
                ySide = side;
            }
        }
    }
}

// The cell a plane point lies in, as the interpolation picks it.
bool inHole(const SampledField& field, const StreamlineOptions& options, PlanePoint p) {
    const int columns = field.grid.columns;
    const int j = std::min(static_cast<int>(p.x / options.cellWidth), columns - 2);
    const int i = std::min(static_cast<int>(p.y / options.cellHeight), field.grid.rows - 2);
    for (const int n :
         {i * columns + j, i * columns + j + 1, (i + 1) * columns + j, (i + 1) * columns + j + 1}) {
        const VectorSample& s = field.samples[static_cast<std::size_t>(n)];
        if (!std::isfinite(s.vx) || !std::isfinite(s.vy)) return true;
    }
    return false;
}

TEST(Streamlines, NoPointLiesInAHole) {
    // A slanted flow with a block of missing nodes and a single NaN, infinite or half
    // missing node elsewhere.
    SampledField field(31, 31, 0.0, 3.0, 0.0, 3.0, [](double x, double y) {
        const bool missing = (x > 0.9 && x < 1.6 && y > 1.2 && y < 2.1);
        return VectorSample{missing ? NAN : 1.0f, static_cast<float>(0.3 + 0.1 * std::sin(x + y))};
    });
    field.samples[5 * 31 + 20].vy = NAN;
    field.samples[24 * 31 + 6].vx = INFINITY;
    field.samples[8 * 31 + 8] = {NAN, NAN};
    const StreamlineOptions options = optionsFor(8.0, 6.0);
    const std::vector<Streamline> lines = placeStreamlines(field.grid, options);
    ASSERT_GE(lines.size(), 10u);
    int endsAtHole = 0;
    for (const Streamline& line : lines) {
        for (const PlanePoint& p : line.points)
            ASSERT_FALSE(inHole(field, options, p)) << p.x << "," << p.y;
        const PlanePoint& end = line.points.back();
        if (end.x < 179.9 && end.y < 179.9 && end.x > 0.1 && end.y > 0.1) ++endsAtHole;
    }
    EXPECT_GT(endsAtHole, 3);  // lines run up to the hole and stop there
}

// A smooth random field: bilinear between random vectors on a coarse lattice.
SampledField randomField(unsigned seed, int nodes) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<VectorSample> coarse(36);
    for (VectorSample& s : coarse)
        s = {static_cast<float>(value(random)), static_cast<float>(value(random))};
    return SampledField(nodes, nodes, 0.0, 5.0, 0.0, 5.0, [&](double x, double y) {
        const int j = std::min(static_cast<int>(x), 4);
        const int i = std::min(static_cast<int>(y), 4);
        const double fu = x - j;
        const double fv = y - i;
        const auto at = [&](int a, int b) { return coarse[static_cast<std::size_t>(a * 6 + b)]; };
        const auto mix = [&](float VectorSample::*c) {
            return static_cast<float>((1 - fv) * ((1 - fu) * at(i, j).*c + fu * at(i, j + 1).*c) +
                                      fv * ((1 - fu) * at(i + 1, j).*c + fu * at(i + 1, j + 1).*c));
        };
        return VectorSample{mix(&VectorSample::vx), mix(&VectorSample::vy)};
    });
}

TEST(Streamlines, SeparationRuleHoldsOnRandomFields) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        const SampledField field = randomField(seed, 51);
        const double separation = 9.0;
        const StreamlineOptions options = optionsFor(separation, 5.0);  // 250 x 250 pixels
        const std::vector<Streamline> lines = placeStreamlines(field.grid, options);
        ASSERT_GE(lines.size(), 10u);
        const double test = std::min(kDownstreamTestRatio, kUpstreamTestRatio) * separation;
        struct Point {
            double x, y, arc, loop;
            std::size_t line;
        };
        std::vector<Point> points;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const Streamline& line = lines[n];
            EXPECT_GE(arcOf(line), kMinLengthRatio * separation);
            const double loop = line.closed ? arcOf(line) : 0.0;
            double arc = 0.0;
            const std::size_t count = line.points.size() - (line.closed ? 1 : 0);
            for (std::size_t k = 0; k < count; ++k) {
                if (k > 0)
                    arc += std::hypot(line.points[k].x - line.points[k - 1].x,
                                      line.points[k].y - line.points[k - 1].y);
                points.push_back({line.points[k].x, line.points[k].y, arc, loop, n});
            }
        }
        for (std::size_t a = 0; a < points.size(); ++a) {
            for (std::size_t b = a + 1; b < points.size(); ++b) {
                const Point& p = points[a];
                const Point& q = points[b];
                const double d = std::hypot(p.x - q.x, p.y - q.y);
                if (p.line != q.line) {
                    ASSERT_GE(d, test * (1 - 1e-6))
                        << "seed " << seed << " lines " << p.line << ", " << q.line;
                } else {
                    double apart = std::abs(p.arc - q.arc);
                    if (p.loop > 0.0) apart = std::min(apart, p.loop - apart);
                    // Parts of one line further apart in arc than two separations keep
                    // the test distance too.
                    // (Turns of a spiral that end where they pass their seed are allowed
                    // within a quarter separation of their beginning.)
                    const Streamline& own = lines[p.line];
                    const auto nearStart = [&](const Point& r) {
                        return std::hypot(r.x - own.points[0].x, r.y - own.points[0].y) <
                               2.0 * separation;
                    };
                    if (nearStart(p) && nearStart(q)) continue;
                    if (apart > 2.0 * separation + 1.0) {
                        ASSERT_GE(d, test * (1 - 1e-6)) << "seed " << seed;
                    }
                }
            }
        }
        // And the lines leave no place farther than two separations from all of them
        // except near the field's zeros.
        int far = 0;
        int probes = 0;
        for (double y = 1.0; y < 250.0; y += 2.0) {
            for (double x = 1.0; x < 250.0; x += 2.0) {
                double best = 1e9;
                for (const Point& p : points) best = std::min(best, std::hypot(p.x - x, p.y - y));
                ++probes;
                if (best > separation) ++far;
            }
        }
        EXPECT_LT(far, probes / 50) << "seed " << seed;
    }
}

TEST(Streamlines, SameLinesAtEveryThreadCount) {
    const SampledField field = randomField(7, 201);
    const std::vector<Streamline> one = placeStreamlines(field.grid, optionsFor(7.0, 2.0, 1));
    ASSERT_GE(one.size(), 20u);
    for (const int threads : {2, 3, 8}) {
        const std::vector<Streamline> several =
            placeStreamlines(field.grid, optionsFor(7.0, 2.0, threads));
        ASSERT_EQ(several.size(), one.size()) << threads;
        for (std::size_t n = 0; n < one.size(); ++n) {
            ASSERT_EQ(several[n].points.size(), one[n].points.size());
            EXPECT_EQ(several[n].closed, one[n].closed);
            EXPECT_EQ(several[n].meanMagnitude, one[n].meanMagnitude);
            for (std::size_t k = 0; k < one[n].points.size(); ++k) {
                ASSERT_EQ(several[n].points[k].x, one[n].points[k].x);
                ASSERT_EQ(several[n].points[k].y, one[n].points[k].y);
            }
        }
    }
}

TEST(Streamlines, TangentToTheFieldWithinTwoDegrees) {
    // The benchmark's field, on a coarser grid with unequal cells.
    const SampledField field(121, 81, -3.0, 3.0, -3.0, 3.0, [](double x, double y) {
        return VectorSample{static_cast<float>(-1 - x * x + y), static_cast<float>(1 + x - y * y)};
    });
    StreamlineOptions options = optionsFor(10.0, 5.0);
    options.cellHeight = 7.5;
    const std::vector<Streamline> lines = placeStreamlines(field.grid, options);
    ASSERT_GE(lines.size(), 50u);
    const double scaleX = options.cellWidth * 120 / 6.0;
    const double scaleY = options.cellHeight * 80 / 6.0;
    double worst = 0.0;
    for (const Streamline& line : lines) {
        const std::size_t count = line.points.size();
        for (std::size_t k = 0; k < count; ++k) {
            const PlanePoint& a = line.points[k == 0 ? 0 : k - 1];
            const PlanePoint& b = line.points[k + 1 < count ? k + 1 : count - 1];
            double vx = 0.0;
            double vy = 0.0;
            ASSERT_TRUE(flowAt(field.grid, options, line.points[k], vx, vy));
            const double fx = vx * scaleX;
            const double fy = vy * scaleY;
            const double cx = b.x - a.x;
            const double cy = b.y - a.y;
            const double angle = std::atan2(fx * cy - fy * cx, fx * cx + fy * cy);
            worst = std::max(worst, std::abs(angle));
        }
    }
    EXPECT_LE(worst * 180.0 / M_PI, 2.0);
}

TEST(Streamlines, DomainPointsOfThePlane) {
    const SampledField field(5, 3, -2.0, 2.0, 10.0, 11.0, [](double, double) {
        return VectorSample{1.0f, 1.0f};
    });
    StreamlineOptions options = optionsFor(16.0, 10.0);
    options.cellHeight = 20.0;
    const DomainPoint p = domainPointOf(field.grid, options, {40.0, 40.0});
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 11.0);
    const DomainPoint q = domainPointOf(field.grid, options, {5.0, 10.0});
    EXPECT_DOUBLE_EQ(q.x, -1.5);
    EXPECT_DOUBLE_EQ(q.y, 10.25);
}

TEST(Streamlines, NoLinesWithoutAUsableFieldOrOptions) {
    const SampledField field(11, 11, 0.0, 1.0, 0.0, 1.0, [](double, double) {
        return VectorSample{1.0f, 0.5f};
    });
    const SampledField still(11, 11, 0.0, 1.0, 0.0, 1.0, [](double, double) {
        return VectorSample{0.0f, 0.0f};
    });
    const SampledField missing(11, 11, 0.0, 1.0, 0.0, 1.0, [](double, double) {
        return VectorSample{NAN, 0.0f};
    });
    ASSERT_FALSE(placeStreamlines(field.grid, optionsFor(16.0, 20.0)).empty());
    EXPECT_TRUE(placeStreamlines(still.grid, optionsFor(16.0, 20.0)).empty());
    EXPECT_TRUE(placeStreamlines(missing.grid, optionsFor(16.0, 20.0)).empty());
    struct Case {
        const char* what;
        double separation, cellWidth, cellHeight;
        int threads;
    };
    for (const Case& c :
         {Case{"no separation", 0.0, 20.0, 20.0, 1}, Case{"NaN separation", kNaN, 20.0, 20.0, 1},
          Case{"negative cell", 16.0, -20.0, 20.0, 1},
          Case{"infinite cell", 16.0, INFINITY, 20.0, 1}, Case{"no thread", 16.0, 20.0, 20.0, 0},
          Case{"too many cells", 1e-6, 20.0, 20.0, 1}}) {
        StreamlineOptions options = optionsFor(c.separation, c.cellWidth, c.threads);
        options.cellHeight = c.cellHeight;
        EXPECT_TRUE(placeStreamlines(field.grid, options).empty()) << c.what;
    }
    FlowGrid narrow = field.grid;
    narrow.columns = 1;
    EXPECT_TRUE(placeStreamlines(narrow, optionsFor(16.0, 20.0)).empty());
    FlowGrid backwards = field.grid;
    backwards.xMax = -1.0;
    EXPECT_TRUE(placeStreamlines(backwards, optionsFor(16.0, 20.0)).empty());
}

}  // namespace
}  // namespace quivera::test

// Sampling: sample points, magnitudes and angles, the thinning and its draws across
// calls, the magnitude range, and grids that do not fit in memory.

#include "quivera/field/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "quivera/field/levels.h"
#include "quivera/formula/compile_formula.h"
#include "quivera/formula/evaluate_formula.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The generator written out independently: the classic constants, state 1 at start.
struct ReferenceGenerator {
    std::uint32_t state = 1;
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

void setFormulas(VectorField& f, const char* x, const char* y) {
    f.xFormula = x;
    f.yFormula = y;
    f.xProgramLength = compileFormula(x, f.xProgram);
    f.yProgramLength = compileFormula(y, f.yProgram);
    ASSERT_GT(f.xProgramLength, 0);
    ASSERT_GT(f.yProgramLength, 0);
}

std::vector<std::uint8_t> visibility(const VectorField& f) {
    std::vector<std::uint8_t> flags;
    for (int i = 0; i < f.visible.rows(); ++i)
        flags.insert(flags.end(), f.visible[i], f.visible[i] + f.visible.columns());
    return flags;
}

// The visibility a new draw gives for n points, from the reference generator.
std::vector<std::uint8_t> expectedDraw(ReferenceGenerator& g, float probability, int n) {
    std::vector<std::uint8_t> flags;
    for (int k = 0; k < n; ++k)
        flags.push_back(double{probability} > (g.next() % 10000) * 0.0001 ? 1 : 0);
    return flags;
}

TEST(RandomSource, ClassicSequenceFromStateOne) {
    RandomSource r;
    EXPECT_EQ(r.next(), 41);
    EXPECT_EQ(r.next(), 18467);
    EXPECT_EQ(r.next(), 6334);
    EXPECT_EQ(r.next(), 26500);
    EXPECT_EQ(r.next(), 19169);
}

TEST(Resample, ThinningAcrossCalls) {
    TestField t;
    VectorField& f = t.field;
    ReferenceGenerator g;
    const int points = 31 * 21;

    // From 1 to 0.5: a new subset, one draw per point in row order.
    ASSERT_TRUE(resample(f, 30, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    const std::vector<std::uint8_t> subset = visibility(f);
    EXPECT_EQ(subset, expectedDraw(g, 0.5f, points));
    EXPECT_EQ(t.random.state(), g.state);
    const auto shown = std::count(subset.begin(), subset.end(), 1);
    EXPECT_GT(shown, points / 3);
    EXPECT_LT(shown, 2 * points / 3);

    // A new domain keeps the subset and draws nothing.
    ASSERT_TRUE(resample(f, 30, 20, -1.0f, 2.0f, 0.0f, 3.0f, 0.5f).ok);
    EXPECT_EQ(visibility(f), subset);
    EXPECT_EQ(t.random.state(), g.state);

    // A new grid size draws a new subset.
    ASSERT_TRUE(resample(f, 10, 5, -1.0f, 2.0f, 0.0f, 3.0f, 0.5f).ok);
    EXPECT_EQ(visibility(f), expectedDraw(g, 0.5f, 11 * 6));
    EXPECT_EQ(t.random.state(), g.state);

    // A new probability draws again on the same grid.
    ASSERT_TRUE(resample(f, 10, 5, -1.0f, 2.0f, 0.0f, 3.0f, 0.25f).ok);
    EXPECT_EQ(visibility(f), expectedDraw(g, 0.25f, 11 * 6));

    // Back to 1: every point, no draw.
    ASSERT_TRUE(resample(f, 10, 5, -1.0f, 2.0f, 0.0f, 3.0f, 1.0f).ok);
    EXPECT_EQ(visibility(f), std::vector<std::uint8_t>(11 * 6, 1));
    EXPECT_EQ(t.random.state(), g.state);

    // A new grid with probability 1 draws nothing either.
    ASSERT_TRUE(resample(f, 12, 5, -1.0f, 2.0f, 0.0f, 3.0f, 1.0f).ok);
    EXPECT_EQ(t.random.state(), g.state);
}

// The single-precision probability, widened, is compared with (r mod 10000) x 0.0001
// formed in double: 0.3f is a little above 0.3, so r mod 10000 = 3000 shows the point
// (in single precision both sides would be 0.3f and the point would be hidden).
TEST(Resample, VisibilityComparesInDouble) {
    TestField t;
    VectorField& f = t.field;
    ASSERT_TRUE(resample(f, 299, 299, 0.0f, 1.0f, 0.0f, 1.0f, 0.3f).ok);
    ReferenceGenerator g;
    int boundaryDraws = 0;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            if (g.next() % 10000 != 3000) continue;
            ++boundaryDraws;
            EXPECT_EQ(f.visible[i][j], 1) << i << "," << j;
        }
    }
    EXPECT_GT(boundaryDraws, 0);
}

TEST(Resample, ProbabilityZeroHidesAllYetKeepsTheFirstPointsRange) {
    TestField t;
    VectorField& f = t.field;
    ASSERT_TRUE(resample(f, 30, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f).ok);
    EXPECT_EQ(visibility(f), std::vector<std::uint8_t>(31 * 21, 0));
    EXPECT_EQ(f.minMagnitude, f.magnitudes[0][0]);
    EXPECT_EQ(f.maxMagnitude, f.magnitudes[0][0]);
}

// Row 0 is y = yMin and the last row y = yMax, column 0 x = xMin and the last column
// x = xMax; each coordinate is computed in double and rounded once (in single
// precision 0.1 + (0.7 - 0.1) / 3 would give 0.29999998, and the last column of
// [-3.3, 0.001] in 3 steps would miss 0.001).
TEST(Resample, SamplePointsComputedInDouble) {
    TestField t;
    VectorField& f = t.field;
    setFormulas(f, "x", "y");
    ASSERT_TRUE(resample(f, 3, 3, 0.1f, 0.7f, -3.3f, 0.001f, 1.0f).ok);
    EXPECT_EQ(f.vectors[0][1].vx, 0.300000012f);
    EXPECT_EQ(f.vectors[0][3].vx, 0.7f);
    EXPECT_EQ(f.vectors[0][0].vy, -3.3f);
    EXPECT_EQ(f.vectors[3][0].vy, 0.001f);
    EXPECT_EQ(f.vectors[3][0].vx, 0.1f);
}

TEST(Resample, MagnitudeAndAngle) {
    TestField t;
    VectorField& f = t.field;
    // vx = 0.0959, vy = 0.3497 at (0, 0): sqrt in single precision would be one unit lower.
    setFormulas(f, "0.0958999991 + x", "0.349700004 + y");
    ASSERT_TRUE(resample(f, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
    EXPECT_EQ(f.magnitudes[0][0], 0.362611234f);
    EXPECT_EQ(f.angles[0][0],
              static_cast<float>(std::atan2(double{0.349700004f}, double{0.0958999991f})));

    setFormulas(f, "x-1", "y-1");  // (-1, -1) at the origin, (0, 0) at (1, 1)
    ASSERT_TRUE(resample(f, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
    EXPECT_EQ(f.magnitudes[0][0], static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(f.angles[0][0], static_cast<float>(-3 * std::atan(1.0)));
    EXPECT_EQ(bitsOf(f.angles[1][1]), bitsOf(0.0f));
}

// A zero vector has angle 0 whatever the signs of its zeros (atan2 would give -pi
// for (-0, -0)).
TEST(Resample, ZeroVectorOfEitherSignPointsAlongX) {
    TestField t;
    VectorField& f = t.field;
    setFormulas(f, "x*(0-1)", "y*(0-1)");  // (-0, -0) at the origin
    ASSERT_TRUE(resample(f, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
    ASSERT_TRUE(std::signbit(f.vectors[0][0].vx));
    ASSERT_TRUE(std::signbit(f.vectors[0][0].vy));
    EXPECT_EQ(bitsOf(f.angles[0][0]), bitsOf(0.0f));
}

TEST(Resample, NonFiniteVectorsFlowThrough) {
    TestField t;
    VectorField& f = t.field;
    // Columns x = 0, 0.5, 1: an infinite vector at x = 0, a NaN one at x = 1.
    setFormulas(f, "1/x", "(x-1)/(x-1)*0+x");
    ASSERT_TRUE(resample(f, 2, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
    EXPECT_EQ(f.magnitudes[0][0], kInf);
    EXPECT_EQ(f.angles[0][0], 0.0f) << "(inf, 0) points along x";
    EXPECT_TRUE(std::isnan(f.magnitudes[0][2]));
    EXPECT_TRUE(std::isnan(f.angles[0][2]));
    // The range holds the finite magnitudes only, wherever the others fall.
    EXPECT_EQ(f.maxMagnitude, std::max(f.magnitudes[0][1], f.magnitudes[1][1]));
    EXPECT_EQ(f.minMagnitude, std::min(f.magnitudes[0][1], f.magnitudes[1][1]));
    EXPECT_TRUE(f.hasFiniteMagnitude);
    updateLevels(f, false);
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 2; ++j) EXPECT_EQ(bandOf(f, f.magnitudes[i][j]), 0);
    }
}

TEST(Resample, RangeSkipsHiddenPoints) {
    TestField t;
    VectorField& f = t.field;
    setFormulas(f, "x", "0");
    ASSERT_TRUE(resample(f, 99, 1, 0.0f, 99.0f, 0.0f, 1.0f, 0.5f).ok);
    float lowest = f.magnitudes[0][0];
    float highest = lowest;
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 99; ++j) {
            if (f.visible[i][j] == 0) continue;
            lowest = std::min(lowest, f.magnitudes[i][j]);
            highest = std::max(highest, f.magnitudes[i][j]);
        }
    }
    EXPECT_EQ(f.minMagnitude, lowest);
    EXPECT_EQ(f.maxMagnitude, highest);
    EXPECT_EQ(f.minMagnitude, 0.0f) << "row 0, column 0 counts even when hidden";
}

// A big grid sampled on one thread and shared out between two gives, point by point, what
// one formula evaluated at one point gives, with the draws in row order and the range of the
// visible points (every point with probability 1); a program that cannot run leaves no
// number in either half.
TEST(Resample, BigGridOnOneThreadAndTwoMatchesPointByPoint) {
    for (const auto& [oneRuns, probability, threads] :
         {std::tuple{false, 0.7f, 1}, std::tuple{true, 0.7f, 1}, std::tuple{false, 1.0f, 1},
          std::tuple{false, 0.7f, 2}, std::tuple{true, 0.7f, 2}, std::tuple{false, 1.0f, 2}}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        TestField t;
        VectorField& f = t.field;
        setFormulas(f, "sin(3*x) * y - arctg(x/y)", "abs(x*y)^0.5 - cos(x - y) + ln(abs(x))");
        if (oneRuns) f.yProgramLength = compileFormula("x y", f.yProgram);
        ReferenceGenerator g;
        GridReservation reservation;
        ASSERT_TRUE(reserveGrid(f, 300, 200, reservation, threads).ok);
        EXPECT_EQ(reservation.secondEvaluator != nullptr, threads == 2);
        ASSERT_TRUE(
            resampleReserved(f, reservation, 300, 200, -2.0f, 3.0f, -1.0f, 1.5f, probability));
        if (probability == 1.0f) {
            EXPECT_EQ(visibility(f), std::vector<std::uint8_t>(301 * 201, 1));
        } else {
            EXPECT_EQ(visibility(f), expectedDraw(g, probability, 301 * 201));
        }
        // The range of the finite magnitudes, from row 0, column 0 when that is finite.
        bool any = std::isfinite(f.magnitudes[0][0]);
        float lowest = any ? f.magnitudes[0][0] : 0.0f, highest = lowest;
        for (int i = 0; i <= 200; ++i) {
            for (int j = 0; j <= 300; ++j) {
                const float x = sampleX(f, j), y = sampleY(f, i);
                float vx = 0, vy = std::numeric_limits<float>::quiet_NaN();
                ASSERT_TRUE(evaluateFormula(f.xProgram, {x, y}, f.xProgramLength, vx));
                if (!oneRuns) {
                    ASSERT_TRUE(evaluateFormula(f.yProgram, {x, y}, f.yProgramLength, vy));
                }
                const VectorSample& v = f.vectors[i][j];
                ASSERT_EQ(std::memcmp(&v.vx, &vx, sizeof vx), 0) << i << "," << j;
                ASSERT_EQ(std::memcmp(&v.vy, &vy, sizeof vy), 0) << i << "," << j;
                const float m = magnitudeOf(vx, vy), a = angleOf(vx, vy);
                ASSERT_EQ(std::memcmp(&f.magnitudes[i][j], &m, sizeof m), 0) << i << "," << j;
                ASSERT_EQ(std::memcmp(&f.angles[i][j], &a, sizeof a), 0) << i << "," << j;
                if (!f.visible[i][j] || !std::isfinite(m)) continue;
                if (!any) lowest = highest = m;
                any = true;
                if (m < lowest) lowest = m;
                if (m > highest) highest = m;
            }
        }
        if (!oneRuns) {
            EXPECT_EQ(f.minMagnitude, lowest);
            EXPECT_EQ(f.maxMagnitude, highest);
        }
    }
}

// A watch counts every row, on one thread or two; a stop set before the sampling ends it
// before the thinning, so nothing is drawn from the generator.
TEST(Resample, AWatchCountsTheRowsAndAStopEndsTheSampling) {
    for (const auto& [xSteps, ySteps, threads] :
         {std::tuple{30, 20, 1}, std::tuple{30, 20, 2}, std::tuple{300, 200, 1},
          std::tuple{300, 200, 2}}) {
        TestField t;
        SampleWatch watch;
        GridReservation reservation;
        ASSERT_TRUE(reserveGrid(t.field, xSteps, ySteps, reservation, threads).ok);
        EXPECT_TRUE(
            resampleReserved(t.field, reservation, xSteps, ySteps, 0, 1, 0, 1, 0.5f, &watch));
        EXPECT_EQ(watch.rowsDone, ySteps + 1);
        EXPECT_EQ(t.field.probability, 0.5f);

        TestField stopped;
        const std::uint32_t state = stopped.random.state();
        SampleWatch stop;
        stop.stop = true;
        ASSERT_TRUE(reserveGrid(stopped.field, xSteps, ySteps, reservation, threads).ok);
        EXPECT_FALSE(
            resampleReserved(stopped.field, reservation, xSteps, ySteps, 0, 1, 0, 1, 0.5f, &stop));
        EXPECT_EQ(stop.rowsDone, 0);
        EXPECT_EQ(stopped.random.state(), state) << "a stopped sampling drew";
    }
}

TEST(Resample, ProgramThatCannotRunGivesNoNumber) {
    TestField t;
    VectorField& f = t.field;
    f.xProgramLength = compileFormula("x y", f.xProgram);
    ASSERT_TRUE(resample(f, 2, 2, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f).ok);
    EXPECT_TRUE(std::isnan(f.vectors[1][1].vx));
}

TEST(Resample, RefusesCountsBelowOne) {
    TestField t;
    const FieldSnapshot before(t.field);
    EXPECT_FALSE(resample(t.field, 0, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    EXPECT_FALSE(resample(t.field, 30, -4, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

// A grid beyond the point limit is refused before anything is allocated.
TEST(Resample, GridBeyondThePointLimitLeavesTheField) {
    QUIVERA_SKIP_WITHOUT_ADDRESS_CAP();
    TestField t;
    ASSERT_TRUE(resample(t.field, 30, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    const FieldSnapshot before(t.field);
    FieldResult result;
    {
        AddressSpaceCap cap;
        ASSERT_TRUE(cap.active());
        result = resample(t.field, 32767, 32767, -1.0f, 1.0f, -1.0f, 1.0f, 0.7f);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "a grid of 32768 x 32768 points is too large (at most 16777216 points)");
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

}  // namespace
}  // namespace quivera::test

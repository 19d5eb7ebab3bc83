// The field as the program starts it, and as a new document resets it.

#include <gtest/gtest.h>

#include <cmath>

#include "quivera/field/field_setup.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/formula/evaluate_formula.h"
#include "tests/quivera/field_test_support.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

// This field is constructed but not sampled by the test, so the checks cover parameters and
// formula texts alone. The f suffixes matter for exact equality: 0.3f and the double 0.3 are
// different values.
TEST(VectorField, DefaultParameters) {
    const VectorField f;
    EXPECT_EQ(f.xMin, 0.0f);
    EXPECT_EQ(f.xMax, 1.0f);
    EXPECT_EQ(f.yMin, 0.0f);
    EXPECT_EQ(f.yMax, 1.0f);
    EXPECT_EQ(f.xSteps, 30);
    EXPECT_EQ(f.ySteps, 20);
    EXPECT_EQ(f.c0, 0.75f);
    EXPECT_EQ(f.levelCount, 9);
    EXPECT_EQ(f.arrowDx, 0.3f);
    EXPECT_EQ(f.arrowDy, 0.15f);
    EXPECT_EQ(f.probability, 1.0f);
    EXPECT_EQ(f.legendFraction, 0.05f);
    EXPECT_EQ(f.xFormula, "- (y - 0.5) * abs(sin(3 * arctg((y - 0.5) / (x - 0.51))))");
    EXPECT_EQ(f.yFormula, "(x - 0.5) * abs(cos(2 * arctg((y - 0.5) / (x - 0.51))))");
    // Compares addresses: a plain field points at the program's shared generator, while TestField
    // below exposes one of its own.
    EXPECT_EQ(f.random, &sharedRandomSource());
}

TEST(VectorField, StartedFieldIsSampledOnThirtyByTwenty) {
    TestField t;
    const VectorField& f = t.field;
    EXPECT_GT(f.xProgramLength, 0);
    EXPECT_GT(f.yProgramLength, 0);
    // A grid of n steps has n + 1 samples because both ends of the range are included: 20 steps
    // give 21 rows and 30 give 31 columns. Rows follow y and come first in the index.
    EXPECT_EQ(f.vectors.rows(), 21);
    EXPECT_EQ(f.vectors.columns(), 31);
    EXPECT_EQ(t.random.state(), 1u) << "probability 1 draws nothing";
    for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 30; ++j) ASSERT_EQ(f.visible[i][j], 1);
    }
    EXPECT_EQ(f.samplePoint, (FormulaVariables{1.0f, 1.0f})) << "the last point sampled";
}

// Both default formulas vanish at (0.5, 0.5); the vector is (0, -0.5) at (0, 0.5) and
// (0, 0.5) at (1, 0.5), the longest of the grid.
TEST(VectorField, DefaultFieldMagnitudeRangeAndLevels) {
    TestField t;
    const VectorField& f = t.field;
    EXPECT_EQ(f.minMagnitude, 0.0f);
    EXPECT_EQ(f.maxMagnitude, 0.5f);
    // Row 10 is y = 10/20 = 0.5 and column 15 is x = 15/30 = 0.5, so both leading factors are
    // zero. The arctangent's divisor is x - 0.51 = -0.01 here, not zero.
    EXPECT_EQ(f.magnitudes[10][15], 0.0f);
    EXPECT_EQ(f.vectors[10][0].vx, 0.0f);
    // On row 10 the arctangent's argument is 0 and the cosine is 1, which leaves vy = x - 0.5.
    EXPECT_EQ(f.vectors[10][0].vy, -0.5f);
    EXPECT_EQ(f.vectors[10][30].vx, 0.0f);
    EXPECT_EQ(f.vectors[10][30].vy, 0.5f);
    EXPECT_EQ(f.magnitudes[10][0], 0.5f);
    EXPECT_EQ(f.magnitudes[10][30], 0.5f);

    ASSERT_EQ(f.levels.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(f.levels[static_cast<std::size_t>(k)], 0.05f * static_cast<float>(k + 1),
                    1e-7f);
        // The range 0 to 0.5 split into ten bands gives a step of 0.05. This exact check
        // multiplies in double and rounds once to float; the float product above can differ in the
        // last bit, hence its tolerance.
        EXPECT_EQ(f.levels[static_cast<std::size_t>(k)], static_cast<float>(0.05 * (k + 1)));
    }
    EXPECT_EQ(f.colors.size(), 10u);
    // Nine levels separate ten bands, so the minimum falls in band 0 and the maximum in band 9,
    // the last colour.
    EXPECT_EQ(bandOf(f, f.minMagnitude), 0);
    EXPECT_EQ(bandOf(f, f.maxMagnitude), 9);
}

// resample's vectors are the point evaluator's values at every sample point.
TEST(VectorField, SampledVectorsAreThePointValues) {
    TestField t;
    const VectorField& f = t.field;
    for (int i = 0; i <= f.ySteps; ++i) {
        for (int j = 0; j <= f.xSteps; ++j) {
            float vx = 0.0f;
            float vy = 0.0f;
            const FormulaVariables point{sampleX(f, j), sampleY(f, i)};
            ASSERT_TRUE(evaluateFormula(f.xProgram, point, f.xProgramLength, vx));
            ASSERT_TRUE(evaluateFormula(f.yProgram, point, f.yProgramLength, vy));
            // Comparing bits also tells -0 from 0, and lets identical NaNs match, which float
            // equality would not.
            ASSERT_EQ(bitsOf(f.vectors[i][j].vx), bitsOf(vx)) << i << "," << j;
            ASSERT_EQ(bitsOf(f.vectors[i][j].vy), bitsOf(vy)) << i << "," << j;
        }
    }
}

TEST(VectorField, NewDocumentKeepsTheGridSizeAndResetsTheRest) {
    TestField t;
    VectorField& f = t.field;
    // Sampling comes before the assignments below, so it cannot overwrite them. The values set
    // here differ from the defaults, so one that survives the reset shows up.
    ASSERT_TRUE(resample(f, 12, 7, -2.0f, 3.0f, -1.0f, 4.0f, 0.5f).ok);
    f.c0 = 0.2f;
    f.levelCount = 2;
    f.colors = {gdi::rgb(1, 2, 3), gdi::rgb(4, 5, 6), gdi::rgb(7, 8, 9)};
    f.arrowDx = 0.9f;
    f.arrowDy = 0.8f;
    f.legendFraction = 0.3f;
    f.xFormula = "x";
    // The length is set by hand without translating "x", so the check against a fresh translation
    // below shows that the program was replaced along with the text.
    f.xProgramLength = 1;

    ASSERT_TRUE(resetField(f).ok);
    EXPECT_EQ(f.xSteps, 12);
    EXPECT_EQ(f.ySteps, 7);
    EXPECT_EQ(f.vectors.columns(), 13);
    EXPECT_EQ(f.vectors.rows(), 8);
    EXPECT_EQ(f.xMin, 0.0f);
    EXPECT_EQ(f.xMax, 1.0f);
    EXPECT_EQ(f.yMin, 0.0f);
    EXPECT_EQ(f.yMax, 1.0f);
    EXPECT_EQ(f.c0, 0.75f);
    EXPECT_EQ(f.arrowDx, 0.3f);
    EXPECT_EQ(f.arrowDy, 0.15f);
    EXPECT_EQ(f.legendFraction, 0.05f);
    EXPECT_EQ(f.probability, 1.0f);
    EXPECT_EQ(f.levelCount, 9);
    EXPECT_EQ(f.colors, generateColorTable(9)) << "colours read from a file are dropped";
    EXPECT_EQ(f.levels.size(), 9u);
    EXPECT_EQ(f.xFormula, kDefaultXFormula);
    EXPECT_EQ(f.xProgramLength, translate(kDefaultXFormula).nodes.size());
    for (int i = 0; i <= 7; ++i) {
        for (int j = 0; j <= 12; ++j) ASSERT_EQ(f.visible[i][j], 1);
    }
}

}  // namespace
}  // namespace quivera::test

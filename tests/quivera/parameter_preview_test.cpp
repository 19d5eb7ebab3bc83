// The parameters dialog's preview without the dialog: which typed values are applied
// at once and how, which are ignored, and the spinners' and trackbar's texts.

#include "quivera/field/parameter_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "quivera/field/levels.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

using Edit = ParameterEdit;

// sin( is ignored; completed to sin(x) it is applied and the field is sampled again.
TEST(ParameterPreview, ATypedFormulaAppliesOnceItTranslatesAndRuns) {
    TestField t;
    VectorField& f = t.field;
    // Taken once, before the first preview. A refused text must leave the field as it was, so one
    // snapshot serves for all the partial formulas. The last of them, "x y", has two operands with
    // no operation between them.
    const FieldSnapshot before(f);
    for (const char* partial : {"s", "si", "sin", "sin(", "x y"}) {
        EXPECT_FALSE(previewParameter(f, Edit::XFunction, partial)) << partial;
        EXPECT_TRUE(FieldSnapshot(f) == before) << partial;
    }
    ASSERT_TRUE(previewParameter(f, Edit::XFunction, "sin(x)"));
    EXPECT_EQ(f.xFormula, "sin(x)");
    EXPECT_EQ(f.yFormula, kDefaultYFormula);
    // Grids are indexed by row, then column. With 30 steps over x from 0 to 1, column 3 lies at x
    // = 3 / 30 = 0.1. The row does not matter, as the formula has no y.
    EXPECT_NEAR(f.vectors[0][3].vx, std::sin(0.1), 1e-6);
    ASSERT_TRUE(previewParameter(f, Edit::YFunction, "2"));
    EXPECT_EQ(f.vectors[5][7].vy, 2.0f);
    // The vectors are now (sin(x), 2), whose length grows with x, so the greatest stands in the
    // last column: sqrt(0.708 + 4), about 2.17.
    EXPECT_EQ(f.maxMagnitude, f.magnitudes[20][30]);  // levels follow the new range
    // Nine levels cut the range into ten equal parts, so the last one stands nine tenths of the
    // way up: about 2 + 0.9 * 0.17 = 2.15. The sum is done in double and narrowed once at the end,
    // because the exact comparison needs the same rounding.
    EXPECT_EQ(
        f.levels.back(),
        static_cast<float>((double{f.maxMagnitude} - f.minMagnitude) / 10 * 9 + f.minMagnitude));
}

// The dialog's status line under a formula edit: why and where it is refused, else where
// the language groups it unlike the usual rules; nothing for ordinary formulas and for
// the other edits.
TEST(ParameterPreview, TheStatusLineSaysWhatIsWrongWithAFormula) {
    // Positions count from 1. In the quotient the note points at the '^' after the last
    // parenthesis, character 20, and in "2^x^2" at the second '^', character 4. The last row's
    // text would be refused as a formula, but C0 is not a formula edit.
    const struct {
        Edit edit;
        const char* text;
        const char* status;
    } cases[] = {
        {Edit::XFunction, "sinn(x)",
         "bad function for X: 'sin' must be followed by '(' at character 1"},
        {Edit::YFunction, "x +", "bad function for Y: '+' lacks an operand at character 3"},
        {Edit::YFunction, "(x", "bad function for Y: '(' is never closed at character 1"},
        {Edit::XFunction, "", "bad function for X: the formula is empty"},
        {Edit::XFunction, "(x^2-y^2)/(x^2+y^2)^2",
         "character 20: 'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a power below the "
         "line"},
        {Edit::YFunction, "2^x^2",
         "character 4: 'a^b^c' reads as '(a^b)^c' here: write 'a^(b^c)' for a tower"},
        {Edit::XFunction, "-x^2 + y/(x^2+y^2)", ""},
        {Edit::C0, "sinn", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formulaStatusText(c.edit, c.text), c.status) << c.text;
}

// A number the dialog does not read whole gets a line under the edits, as a formula's
// precedence does: the line says what the edit changed last says, else the first other
// edit that says something, named.
TEST(ParameterPreview, TheStatusLineSaysWhatANumberIsReadAs) {
    // A comma ends a real and a point ends an integer, so what follows is lost. The legend width
    // counts as an integer here, as OK reads it, although the preview takes it as a real.
    EXPECT_EQ(numberStatusText(Edit::Probability, "0,5"),
              "'0,5' is read as 0: use a point for decimals");
    EXPECT_EQ(numberStatusText(Edit::C0, "1,5"), "'1,5' is read as 1: use a point for decimals");
    EXPECT_EQ(numberStatusText(Edit::YSteps, "12.5"), "'12.5' is read as 12: whole numbers only");
    EXPECT_EQ(numberStatusText(Edit::LegendWidth, "12.5"),
              "'12.5' is read as 12: whole numbers only");
    EXPECT_EQ(numberStatusText(Edit::XMin, "-0.5"), "");
    EXPECT_EQ(numberStatusText(Edit::XFunction, "0,5"), "");

    TestField t;
    const ParameterTexts shown = parameterTextsOf(t.field);
    EXPECT_EQ(parameterStatusText(shown, shown, std::nullopt), "");
    ParameterTexts texts = shown;
    texts.probability = "0,5";
    EXPECT_EQ(parameterStatusText(texts, shown, Edit::Probability),
              "'0,5' is read as 0: use a point for decimals");
    EXPECT_EQ(parameterStatusText(texts, shown, Edit::C0),
              "Probability: '0,5' is read as 0: use a point for decimals")
        << "a note elsewhere stays in sight";
    texts.xFunction = "x/y^2";
    // Both the X function and the probability now have something to say, while C0, changed last,
    // has nothing. The X function comes first in the order, so its note hides the one on the
    // probability.
    EXPECT_EQ(parameterStatusText(texts, shown, Edit::C0),
              "X function, character 4: 'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a "
              "power below the line");
    texts.yFunction = "pi";
    // Y was changed last and has a message of its own, so it goes before X and needs no name in
    // front. With no last edit, as below, the order decides again and X is named.
    EXPECT_EQ(parameterStatusText(texts, shown, Edit::YFunction),
              "bad function for Y: unknown name 'pi' at character 1: there are no named "
              "constants: write 3.14159265 for pi");
    EXPECT_EQ(parameterStatusText(texts, shown, std::nullopt),
              "X function, character 4: 'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a "
              "power below the line");
    // A legend width shown as the dialog opened is kept by OK as it is: nothing to say.
    ParameterTexts odd = shown;
    odd.legendWidth = "12.5";
    EXPECT_EQ(parameterStatusText(odd, odd, std::nullopt), "");
    // Here the dialog opened with "5", so the same 12.5 has been typed and OK would cut it to 12.
    EXPECT_EQ(parameterStatusText(odd, shown, Edit::LegendWidth),
              "'12.5' is read as 12: whole numbers only");
}

TEST(ParameterPreview, ADomainEndMustStayOnItsSideAndFinite) {
    TestField t;
    VectorField& f = t.field;
    const FieldSnapshot before(f);
    // The default domain runs from 0 to 1 on both axes. These texts make its ends meet (1 and 0),
    // make them cross (2 and -1), overflow a float (1e999) or hold no number at all.
    for (const auto& [edit, text] :
         {std::pair{Edit::XMin, "1"}, std::pair{Edit::XMin, "2"}, std::pair{Edit::XMax, "0"},
          std::pair{Edit::YMin, "1e999"}, std::pair{Edit::YMax, "-1"}, std::pair{Edit::YMin, ""}}) {
        EXPECT_FALSE(previewParameter(f, edit, text)) << text;
        EXPECT_TRUE(FieldSnapshot(f) == before) << text;
    }
    ASSERT_TRUE(previewParameter(f, Edit::XMin, "-0.5"));
    ASSERT_TRUE(previewParameter(f, Edit::YMax, "3"));
    EXPECT_EQ(f.xMin, -0.5f);
    EXPECT_EQ(f.yMax, 3.0f);
    EXPECT_EQ(f.xMax, 1.0f);
    // Row 20, column 0 is the corner x = -0.5, y = 3, so this sample is right only if both new
    // ends reached the grid. The default Y formula gives about -0.719 there.
    EXPECT_NEAR(f.vectors[20][0].vy,
                (-0.5 - 0.5) * std::abs(std::cos(2 * std::atan((3.0 - 0.5) / (-0.5 - 0.51)))),
                1e-6);
}

// Each edit's range; a value outside it changes nothing.
TEST(ParameterPreview, EachValueWithinItsRangeIsApplied) {
    // Where a range has a limit, the limit itself is accepted and a value beyond it is not: 0.5
    // and 3 for C0, but not 0.49 or 3.01. Zero is a good level count but not a good number of
    // steps.
    const struct {
        Edit edit;
        const char* text;
        bool applied;
    } cases[] = {
        {Edit::C0, "0.5", true},
        {Edit::C0, "3", true},
        {Edit::C0, "0.49", false},
        {Edit::C0, "3.01", false},
        {Edit::ArrowDx, "0", true},
        {Edit::ArrowDx, "1.5", false},
        {Edit::ArrowDy, "1", true},
        {Edit::ArrowDy, "-0.1", false},
        {Edit::Probability, "0", true},
        {Edit::Probability, "2", false},
        {Edit::LegendWidth, "100", true},
        {Edit::LegendWidth, "150", false},
        {Edit::LevelCount, "0", true},
        {Edit::LevelCount, "99", true},
        {Edit::LevelCount, "100", false},
        {Edit::LevelCount, "-1", false},
        {Edit::YSteps, "1", true},
        {Edit::YSteps, "0", false},
        {Edit::XSteps, "abc", false},
        {Edit::XSteps, "32768", false},
        {Edit::C0, "", false},
    };
    for (const auto& c : cases) {
        // A new field for each case keeps an accepted value from showing up in the next
        // comparison.
        TestField t;
        const FieldSnapshot before(t.field);
        EXPECT_EQ(previewParameter(t.field, c.edit, c.text), c.applied) << c.text;
        // One line checks both outcomes: a refused text leaves the field equal to the snapshot, an
        // accepted one makes it differ. An accepted text in the table must therefore not repeat
        // the default value.
        EXPECT_EQ(FieldSnapshot(t.field) == before, !c.applied) << c.text;
    }
}

TEST(ParameterPreview, AppliedValuesLandWhereTheyBelong) {
    TestField t;
    VectorField& f = t.field;
    ASSERT_TRUE(previewParameter(f, Edit::LegendWidth, "12.5"));  // a real here, unlike OK
    EXPECT_EQ(f.legendFraction, 0.125f);
    ASSERT_TRUE(previewParameter(f, Edit::C0, "2.5"));
    EXPECT_EQ(f.c0, 2.5f);
    ASSERT_TRUE(previewParameter(f, Edit::ArrowDx, "0.4"));
    ASSERT_TRUE(previewParameter(f, Edit::ArrowDy, "0.2"));
    EXPECT_EQ(f.arrowDx, 0.4f);
    EXPECT_EQ(f.arrowDy, 0.2f);
    ASSERT_TRUE(previewParameter(f, Edit::YSteps, "4"));
    ASSERT_TRUE(previewParameter(f, Edit::XSteps, "6"));
    // Both ends of an axis are sampled, so 4 steps give 5 rows and 6 steps give 7 columns.
    EXPECT_EQ(f.vectors.rows(), 5);
    EXPECT_EQ(f.vectors.columns(), 7);
    ASSERT_TRUE(previewParameter(f, Edit::LevelCount, "2"));
    // Two levels separate three bands, hence three colours.
    EXPECT_EQ(f.colors, (std::vector<gdi::ColorWord>{gdi::rgb(0, 0, 0), gdi::rgb(255, 0, 0),
                                                     gdi::rgb(0, 0, 255)}));
    ASSERT_TRUE(previewParameter(f, Edit::Probability, "0"));
    EXPECT_EQ(f.probability, 0.0f);
    // With a probability of 0 no point is chosen. The point looked at is the middle one of the 5
    // by 7 grid set above, so it has to stay inside that grid.
    EXPECT_EQ(f.visible[2][3], 0);
}

TEST(ParameterPreview, SpinnersStepTheirEditWithinTheirLimits) {
    // A grid count is brought into 1 to 32767 after the step, so "-5" gives "1". A level count
    // stays within 0 to 99, but a text already outside gives nothing, even where the step would
    // lead back in, as from 100 to 99. "abc" counts as 0.
    const struct {
        const char* text;
        int step;
        std::optional<std::string> grid;
        std::optional<std::string> levels;
    } cases[] = {
        {"", 1, std::nullopt, std::nullopt},
        {"7", 1, "8", "8"},
        {"7", -1, "6", "6"},
        {"1", -1, "1", "0"},
        {"0", -1, "1", "0"},
        {"0", 1, "1", "1"},
        {"-5", 1, "1", std::nullopt},
        {"abc", 1, "1", "1"},
        {"99", 1, "100", "99"},
        {"100", -1, "99", std::nullopt},
        {"32767", 1, "32767", std::nullopt},
        {"99999999999", 1, "32767", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepGridCount(c.text, c.step), c.grid) << c.text << " " << c.step;
        EXPECT_EQ(stepLevelCount(c.text, c.step), c.levels) << c.text << " " << c.step;
    }
}

TEST(ParameterPreview, TrackbarWritesC0AndStandsWhereC0Is) {
    // Positions 0 to 100 cover C0 from 0.5 to 3 in steps of 0.025, so position 10 is 0.5 + 10 *
    // 0.025 = 0.75.
    EXPECT_EQ(c0TextAt(0), "0.50");
    EXPECT_EQ(c0TextAt(1), "0.53");  // 0.525 rounded as "%.2f" rounds it
    EXPECT_EQ(c0TextAt(10), "0.75");
    EXPECT_EQ(c0TextAt(100), "3.00");
    EXPECT_EQ(trackbarPositionOf(0.75f), 10);
    EXPECT_EQ(trackbarPositionOf(0.5f), 0);
    EXPECT_EQ(trackbarPositionOf(3.0f), 100);
    EXPECT_EQ(trackbarPositionOf(0.2f), 0);    // a file's C0 below the trackbar's range
    EXPECT_EQ(trackbarPositionOf(0.525f), 0);  // just below 0.525 in single precision
    // The position has to be limited before it becomes an integer, since converting an infinity to
    // one is undefined.
    EXPECT_EQ(trackbarPositionOf(std::numeric_limits<float>::infinity()), 100);
}

}  // namespace
}  // namespace quivera::test

// The parameters' OK without the dialog: texts shown, how they are read, the checks
// in their order with their messages, and the commit.

#include "quivera/field/parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

// The values OK reads when nothing was typed.
ParameterValues untouched(const VectorField& f) {
    // The two flags say whether the X and the Y formula were edited. Both are false here, so a
    // test that changes a formula in these values also sets xEdited or yEdited.
    return readParameterTexts(parameterTextsOf(f), false, false);
}

// The usual formats are three decimals for the ends of the domain, two for C0, the arrow sizes and
// the probability, and plain integers for the counts. The legend width is shown in percent,
// although the field holds a fraction.
TEST(ParameterTexts, AsTheDialogShowsTheDefaultField) {
    TestField t;
    const ParameterTexts texts = parameterTextsOf(t.field);
    EXPECT_EQ(texts.xFunction, kDefaultXFormula);
    EXPECT_EQ(texts.yFunction, kDefaultYFormula);
    EXPECT_EQ(texts.xMin, "0.000");
    EXPECT_EQ(texts.xMax, "1.000");
    EXPECT_EQ(texts.yMin, "0.000");
    EXPECT_EQ(texts.yMax, "1.000");
    EXPECT_EQ(texts.ySteps, "20");
    EXPECT_EQ(texts.xSteps, "30");
    EXPECT_EQ(texts.levelCount, "9");
    EXPECT_EQ(texts.legendWidth, "5");
    EXPECT_EQ(texts.c0, "0.75");
    EXPECT_EQ(texts.arrowDx, "0.30");
    EXPECT_EQ(texts.arrowDy, "0.15");
    EXPECT_EQ(texts.probability, "1.00");
}

// Where the documented format would change a value, the dialog shows the shortest text
// that reads back as it, so that OK without an edit keeps every value.
TEST(ParameterTexts, OkWithoutAnEditKeepsTinyAndOddValues) {
    TestField t;
    VectorField& f = t.field;
    f.xMin = 0.0001f;
    f.xMax = 0.0002f;
    f.yMin = -1e30f;
    f.yMax = 2.5f;
    // Two decimals would turn 1.234 into 1.23 and 0.333 into 0.33, so these get the longer text.
    // 0.15 fits its format and keeps it, which shows that the choice is made for each value alone.
    f.c0 = 1.234f;
    f.arrowDx = 0.333f;
    f.arrowDy = 0.15f;
    f.probability = 0.005f;
    f.legendFraction = legendFractionOf(100);
    const ParameterTexts texts = parameterTextsOf(f);
    EXPECT_EQ(texts.xMin, "1e-04");  // not "0.000", which OK then refused
    EXPECT_EQ(texts.xMax, "2e-04");
    EXPECT_EQ(texts.yMin, "-1e+30");  // "%.3f" would be 35 characters, beyond the 31 read
    EXPECT_EQ(texts.yMax, "2.500");
    EXPECT_EQ(texts.c0, "1.234");
    EXPECT_EQ(texts.arrowDx, "0.333");
    EXPECT_EQ(texts.arrowDy, "0.15");
    EXPECT_EQ(texts.probability, "0.005");
    EXPECT_EQ(texts.legendWidth, "100");

    // The comparisons below are exact on purpose: a value that came back only nearly equal would
    // count as a change when OK is pressed.
    const ParameterValues v = untouched(f);
    EXPECT_EQ(v.xMin, f.xMin);
    EXPECT_EQ(v.xMax, f.xMax);
    EXPECT_EQ(v.yMin, f.yMin);
    EXPECT_EQ(v.yMax, f.yMax);
    EXPECT_EQ(v.c0, f.c0);
    EXPECT_EQ(v.arrowDx, f.arrowDx);
    EXPECT_EQ(v.probability, f.probability);
    // The value read is a percent and the field holds a fraction, so it is converted before the
    // two are compared.
    EXPECT_EQ(legendFractionOf(v.legendWidth), f.legendFraction);
    ASSERT_TRUE(applyParameters(f, v).ok) << "was refused as \"bad value for a and b\"";
    EXPECT_EQ(f.xMin, 0.0001f);
    EXPECT_EQ(f.xMax, 0.0002f);
    EXPECT_EQ(f.probability, 0.005f);

    // A legend width of no whole percent shows as it is and, untouched, stays; a width
    // typed anew is still read as an integer.
    f.legendFraction = legendFractionOf(12.5);
    const ParameterTexts shown = parameterTextsOf(f);
    EXPECT_EQ(shown.legendWidth, "12.5");
    // The second argument holds the texts as the dialog opened. A legend width equal to the one
    // shown there is taken as untouched and keeps its fraction of a percent.
    EXPECT_EQ(readParameterTexts(shown, shown, false, false).legendWidth, 12.5);
    ParameterTexts typed = shown;
    typed.legendWidth = "33.5";
    EXPECT_EQ(readParameterTexts(typed, shown, false, false).legendWidth, 33.0);
    f.legendFraction = legendFractionOf(5);
    typed = parameterTextsOf(f);
    typed.legendWidth = "12.5";
    // The same "12.5" as above, but the dialog showed "5", so it counts as typed and is cut to 12.
    // The comparison with the shown text decides, not the form of the number.
    EXPECT_EQ(readParameterTexts(typed, parameterTextsOf(f), false, false).legendWidth, 12.0);
}

// Every real the dialog shows reads back as itself: awkward values across the float range.
TEST(ParameterTexts, EveryShownRealReadsBackAsItself) {
    // The list holds the largest float, the smallest one above zero (1e-45), values that three
    // decimals would flatten to 0.000, such as 0.00049, and 1/3, which has no finite decimal form.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as 16777216.
    const float values[] = {0.0f,    -0.0f,    1e-38f,    1e-45f,      3.4028235e38f,
                            -1e30f,  0.1f,     1.0f / 3,  123456.789f, 1e-7f,
                            0.0005f, 0.00049f, 0.999999f, 16777217.0f, -2.5e-5f};
    for (const float v : values) {
        TestField t;
        VectorField& f = t.field;
        // Equal ends and values such as 3.4e38 for C0 would be refused by OK. That does not matter
        // here, since the values are only shown and read, never applied.
        f.xMin = f.xMax = f.yMin = f.yMax = v;
        f.c0 = f.arrowDx = f.arrowDy = f.probability = v;
        const ParameterTexts texts = parameterTextsOf(f);
        for (const std::string* text :
             {&texts.xMin, &texts.xMax, &texts.yMin, &texts.yMax, &texts.c0, &texts.arrowDx,
              &texts.arrowDy, &texts.probability}) {
            EXPECT_EQ(readParameterReal(*text), v) << v << " shown as " << *text;
        }
    }
}

// The shortest text of a percent that gives back the fraction, in std::to_chars' form.
TEST(ParameterTexts, LegendWidthText) {
    // 33.3 percent has no exact binary fraction, yet it must show as "33.3" and not as the long
    // digits of the nearest value. The last row shows that small values take the exponent form.
    const struct {
        double percent;
        const char* text;
    } cases[] = {{5, "5"}, {100, "100"}, {0, "0"}, {12.5, "12.5"}, {33.3, "33.3"}, {1e-5, "1e-05"}};
    for (const auto& c : cases) EXPECT_EQ(legendWidthText(legendFractionOf(c.percent)), c.text);
}

TEST(ParameterTexts, ReadLikeAtofAndAtoi) {
    ParameterTexts texts;
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number, so this gives -15. A text with no number at the start, like the next one, gives
    // 0.
    texts.xMin = "  -1.5e1xyz";
    texts.xMax = "abc";
    texts.yMin = "0.1234567890123456789012345678909";  // digits past the 31st are not read
    texts.legendWidth = "12.5";
    texts.ySteps = "  +7 apples";
    // The first 15 characters make 10^14, still far beyond an int, so cutting the text does not by
    // itself prevent an overflow. The level count below is short enough to be read whole and is
    // too large as well.
    texts.xSteps = "1000000000000000000000";  // 15 characters are read
    texts.levelCount = "99999999999";
    texts.probability = "1e-1";
    texts.xFunction = std::string(5000, 'x');
    const ParameterValues v = readParameterTexts(texts, true, false);
    EXPECT_EQ(v.xMin, -15.0f);
    EXPECT_EQ(v.xMax, 0.0f);
    // A float holds about nine significant digits, so cutting the text at 31 characters does not
    // show in the value.
    EXPECT_EQ(v.yMin, static_cast<float>(0.123456789012345678901234567890));
    EXPECT_EQ(v.legendWidth, 12);
    EXPECT_EQ(v.ySteps, 7);
    EXPECT_EQ(v.xSteps, 2147483647) << "saturates instead of overflowing";
    EXPECT_EQ(v.levelCount, 2147483647);
    EXPECT_EQ(v.probability, 0.1f);
    EXPECT_EQ(v.xFunction.size(), 5000u) << "kept whole, for the checks to refuse";
    EXPECT_TRUE(v.xEdited);
    EXPECT_FALSE(v.yEdited);
}

// What the reading makes of a text it does not read whole, for the dialog's status line;
// nothing where it reads all of the number.
TEST(ParameterTexts, ReadingNotes) {
    // A note gives the value reached and, where there is one, the reason after a colon; "1.5x" and
    // "7 apples" get the value alone. In an integer edit a comma brings the remark on whole
    // numbers, not the advice to use a point. Blanks around a number, a plus sign and an exponent
    // bring no note.
    const struct {
        bool integer;
        std::string text;
        std::string note;
    } cases[] = {
        {false, "0,5", "'0,5' is read as 0: use a point for decimals"},
        {false, "1,5", "'1,5' is read as 1: use a point for decimals"},
        {false, "1.5x", "'1.5x' is read as 1.5"},
        {false, "abc", "'abc' is read as 0"},
        {false, "0.1234567890123456789012345678909",
         "'0.1234567890123456789012345678909' is read as 0.12345679: only the first 31 "
         "characters are read"},
        {false, "0.5", ""},
        {false, " 0.5 ", ""},
        {false, "-1.5e1", ""},
        {false, "", ""},
        {false, "inf", ""},  // read whole; the checks refuse it
        {true, "12.5", "'12.5' is read as 12: whole numbers only"},
        {true, "5,0", "'5,0' is read as 5: whole numbers only"},
        {true, "7 apples", "'7 apples' is read as 7"},
        {true, "0000000000000005",
         "'0000000000000005' is read as 0: only the first 15 "
         "characters are read"},
        {true, "+7", ""},
        {true, "  30", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.integer ? integerReadingNote(c.text) : realReadingNote(c.text), c.note)
            << c.text;
    }
}

// (Formula texts are assigned as std::string below: assigning the literals directly
// sets off a false -Wrestrict warning in GCC 12's string header.)

// Starting from values that are all bad, each check reports in turn as the ones before
// it are put right.
TEST(ApplyParameters, MessagesInOrder) {
    TestField t;
    ParameterValues v = untouched(t.field);
    v.xMin = 2.0f;
    v.yMin = 2.0f;
    v.ySteps = 0;
    v.xSteps = 0;
    v.c0 = 0.4f;
    // The arrow sizes share one message, as do the legend width and the probability. One value of
    // each pair is made bad here, so that a single correction is enough to move on to the next
    // check.
    v.arrowDy = 1.5f;
    v.legendWidth = 101;
    v.levelCount = 100;
    v.xEdited = v.yEdited = true;
    v.xFunction = "sin(";
    v.yFunction = "x y";

    // Each entry pairs the message expected next with the change that removes its cause. The
    // lambdas hold v by reference, so the corrections add up in the values that the loop applies.
    // Several of them use the limit itself, such as 3 for C0 and 99 for n, which must be accepted.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"bad value for a and b", [&] { v.xMin = 0.0f; }},
        {"bad value for c and d", [&] { v.yMin = 0.0f; }},
        {"bad value for N", [&] { v.ySteps = 10; }},
        {"bad value for M", [&] { v.xSteps = 10; }},
        {"bad value for C0", [&] { v.c0 = 3.0f; }},
        {"bad value for dx", [&] { v.arrowDy = 1.0f; }},
        {"bad value for probability", [&] { v.legendWidth = 100; }},
        {"bad value for n", [&] { v.levelCount = 99; }},
        {"bad function for X", [&] { v.xFunction = "sin(x)"; }},
        {"bad function for Y", [&] { v.yFunction = "x*y"; }},
    };
    // One snapshot is enough for the whole loop, since none of the refusals may change the field.
    const FieldSnapshot before(t.field);
    for (const auto& [message, putRight] : steps) {
        const FieldResult result = applyParameters(t.field, v);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, message);
        EXPECT_TRUE(FieldSnapshot(t.field) == before) << message;
        // This comes after the checks: made earlier, the correction would remove the very fault
        // whose message is expected.
        putRight();
    }
    EXPECT_TRUE(applyParameters(t.field, v).ok);
}

// One way to spoil values that are otherwise good: what names the case in failure output, change
// makes the bad value, and message is the refusal expected for it.
struct BadValue {
    const char* what;
    std::function<void(ParameterValues&)> change;
    const char* message;
};

class RefusedValue : public testing::TestWithParam<BadValue> {};

TEST_P(RefusedValue, WithItsMessageAndNothingChanged) {
    TestField t;
    // The untouched values are acceptable as they are, so the refusal can come only from the one
    // change made next.
    ParameterValues v = untouched(t.field);
    GetParam().change(v);
    const FieldSnapshot before(t.field);
    const FieldResult result = applyParameters(t.field, v);
    EXPECT_FALSE(result.ok) << GetParam().what;
    EXPECT_EQ(result.message, GetParam().message) << GetParam().what;
    EXPECT_TRUE(FieldSnapshot(t.field) == before) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValue,
    testing::Values(
        BadValue{"a equals b", [](ParameterValues& v) { v.xMin = v.xMax; },
                 "bad value for a and b"},
        BadValue{"a not a number",
                 [](ParameterValues& v) { v.xMin = std::numeric_limits<float>::quiet_NaN(); },
                 "bad value for a and b"},
        BadValue{"infinite b",
                 [](ParameterValues& v) { v.xMax = std::numeric_limits<float>::infinity(); },
                 "bad value for a and b"},
        BadValue{"d below c", [](ParameterValues& v) { v.yMax = -1.0f; }, "bad value for c and d"},
        BadValue{"infinite c",
                 [](ParameterValues& v) { v.yMin = -std::numeric_limits<float>::infinity(); },
                 "bad value for c and d"},
        BadValue{"N of 0 (or a text like abc)", [](ParameterValues& v) { v.ySteps = 0; },
                 "bad value for N"},
        BadValue{"N beyond 16 bits", [](ParameterValues& v) { v.ySteps = 40000; },
                 "bad value for N"},
        BadValue{"M of 65537, which would wrap to 1", [](ParameterValues& v) { v.xSteps = 65537; },
                 "bad value for M"},
        BadValue{"C0 0.2 (a file may set it)", [](ParameterValues& v) { v.c0 = 0.2f; },
                 "bad value for C0"},
        BadValue{"C0 above 3", [](ParameterValues& v) { v.c0 = 3.01f; }, "bad value for C0"},
        BadValue{"dx negative", [](ParameterValues& v) { v.arrowDx = -0.1f; }, "bad value for dx"},
        BadValue{"dy of 2", [](ParameterValues& v) { v.arrowDy = 2.0f; }, "bad value for dx"},
        BadValue{"probability above 1", [](ParameterValues& v) { v.probability = 1.5f; },
                 "bad value for probability"},
        BadValue{"legend width 150", [](ParameterValues& v) { v.legendWidth = 150; },
                 "bad value for probability"},
        BadValue{"legend width negative", [](ParameterValues& v) { v.legendWidth = -1; },
                 "bad value for probability"},
        BadValue{"n of 100", [](ParameterValues& v) { v.levelCount = 100; }, "bad value for n"},
        BadValue{"n of 65545, which would wrap to 9",
                 [](ParameterValues& v) { v.levelCount = 65545; }, "bad value for n"},
        BadValue{"X longer than the limit, whatever its first 4095 characters",
                 [](ParameterValues& v) {
                     v.xEdited = true;
                     // The text is 1 + 4100 + 4 = 4105 characters long. Cut to 4095 it would be
                     // "x" followed by blanks, a good formula, so cutting it would quietly drop
                     // the "+100" instead of refusing the text.
                     v.xFunction = "x" + std::string(4100, ' ') + "+100";
                 },
                 "bad function for X"},
        BadValue{"X with a zero byte, which the translator would take for its end",
                 [](ParameterValues& v) {
                     v.xEdited = true;
                     // The length of 7 is needed: built from the literal alone, the string would
                     // end at the zero byte and hold just "x", which is a good formula.
                     v.xFunction = std::string("x\0 junk", 7);
                 },
                 "bad function for X"},
        BadValue{"X that does not translate",
                 [](ParameterValues& v) {
                     v.xEdited = true;
                     v.xFunction = std::string("sin x");
                 },
                 "bad function for X"},
        BadValue{"X that translates but cannot run",
                 [](ParameterValues& v) {
                     v.xEdited = true;
                     // Translating is not enough to accept a formula: it is also run, and this one
                     // fails there.
                     v.xFunction = std::string("x*-y");
                 },
                 "bad function for X"},
        BadValue{"empty X",
                 [](ParameterValues& v) {
                     v.xEdited = true;
                     v.xFunction = std::string("");
                 },
                 "bad function for X"},
        // Nothing is stored, not even the good X function.
        BadValue{"good X, bad Y",
                 [](ParameterValues& v) {
                     v.xEdited = v.yEdited = true;
                     // X is good by itself, so the refusal comes from Y, where "pi" is an unknown
                     // name. The comparison with the snapshot then shows that X was not stored
                     // before Y was checked.
                     v.xFunction = std::string("y");
                     v.yFunction = std::string("pi*x");
                 },
                 "bad function for Y"}));

// OK with nothing changed samples nothing again and draws nothing, even with a
// probability below 1.
TEST(ApplyParameters, NothingChangedSamplesNothing) {
    TestField t;
    // With a probability of 0.5 the visible points depend on random numbers, so a needless second
    // sampling could show as a different subset.
    ASSERT_TRUE(resample(t.field, 30, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    const FieldSnapshot before(t.field);
    ASSERT_TRUE(applyParameters(t.field, untouched(t.field)).ok);
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

TEST(ApplyParameters, CommitsEverything) {
    TestField t;
    VectorField& f = t.field;
    // The values set below differ from the default field, so a value that was not stored cannot
    // pass by chance. Only X is marked as edited, and Y has to keep its default formula.
    ParameterValues v = untouched(f);
    v.xMin = -1.0f;
    v.xMax = 1.0f;
    v.yMin = -2.0f;
    v.yMax = 2.0f;
    v.ySteps = 4;
    v.xSteps = 6;
    v.c0 = 2.5f;
    v.arrowDx = 0.5f;
    v.arrowDy = 0.25f;
    v.legendWidth = 12;
    v.probability = 0.5f;
    v.levelCount = 3;
    v.xEdited = true;
    v.xFunction = "x*2";
    std::ostringstream trace;
    ASSERT_TRUE(applyParameters(f, v, &trace).ok);

    // The trace holds the translation of X alone, as Y was not edited. The formula appears in
    // parentheses, and the number 2 gets no line of its own.
    EXPECT_EQ(trace.str(), "(x*2)\n\nfound variable at 1:  x\nfound operation at 2:  *\n");
    EXPECT_EQ(f.xFormula, "x*2");
    EXPECT_EQ(f.yFormula, kDefaultYFormula);
    EXPECT_EQ(f.xProgramLength, 3);
    EXPECT_EQ(f.xSteps, 6);
    EXPECT_EQ(f.ySteps, 4);
    EXPECT_EQ(f.vectors.columns(), 7);
    EXPECT_EQ(f.xMin, -1.0f);
    EXPECT_EQ(f.yMax, 2.0f);
    EXPECT_EQ(f.c0, 2.5f);
    EXPECT_EQ(f.arrowDx, 0.5f);
    EXPECT_EQ(f.arrowDy, 0.25f);
    EXPECT_EQ(f.legendFraction, 0.12f);
    EXPECT_EQ(f.probability, 0.5f);
    // Column 0 is x = -1 and column 6 is x = 1, so x*2 gives -2 and 2. The rows do not matter, as
    // the formula has no y.
    EXPECT_EQ(f.vectors[0][0].vx, -2.0f);
    EXPECT_EQ(f.vectors[2][6].vx, 2.0f);
    EXPECT_EQ(f.levelCount, 3);
    EXPECT_EQ(f.levels.size(), 3u);
    EXPECT_EQ(f.colors, generateColorTable(3));
}

// Only the probability changes: the grid is sampled again and a new subset drawn.
TEST(ApplyParameters, NewProbabilityDrawsANewSubset) {
    TestField t;
    ASSERT_TRUE(resample(t.field, 30, 20, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f).ok);
    // The state of the random generator tells whether numbers were drawn: it moves on when a new
    // subset is chosen and stands still otherwise.
    const std::uint32_t drawn = t.random.state();
    ParameterValues v = untouched(t.field);
    v.probability = 0.75f;
    ASSERT_TRUE(applyParameters(t.field, v).ok);
    EXPECT_EQ(t.field.probability, 0.75f);
    EXPECT_NE(t.random.state(), drawn);

    const std::uint32_t redrawn = t.random.state();
    // The probability in v now equals the one in the field, so only the domain differs in this
    // second call.
    v.xMax = 5.0f;  // a new domain keeps the subset
    ASSERT_TRUE(applyParameters(t.field, v).ok);
    EXPECT_EQ(t.random.state(), redrawn);
}

// A new level count alone generates a new colour table without sampling again.
TEST(ApplyParameters, NewLevelCountGeneratesColours) {
    TestField t;
    // A single colour that does not fit the nine default levels, so that the table compared below
    // must have been generated anew.
    t.field.colors = {gdi::rgb(1, 2, 3)};
    ParameterValues v = untouched(t.field);
    v.levelCount = 0;
    // The address of the first row stands for the whole grid: if it is the same afterwards, no new
    // grid has taken its place.
    const void* grid = t.field.vectors[0];
    ASSERT_TRUE(applyParameters(t.field, v).ok);
    EXPECT_EQ(t.field.colors, generateColorTable(0));
    EXPECT_TRUE(t.field.levels.empty());
    EXPECT_EQ(t.field.vectors[0], grid);
}

TEST(ApplyParameters, GridBeyondThePointLimitLeavesTheField) {
    QUIVERA_SKIP_WITHOUT_ADDRESS_CAP();
    TestField t;
    ParameterValues v = untouched(t.field);
    // Each count passes its own check, as 32767 is allowed. Together they make 32768 * 32768 =
    // 1073741824 points, far beyond the limit of 16777216, so the refusal has to come from the
    // product.
    v.xSteps = v.ySteps = 32767;
    // C0 and the X formula are good and differ from the field's. They must not be stored when the
    // grid is refused.
    v.c0 = 2.0f;
    v.xEdited = true;
    v.xFunction = "x";
    const FieldSnapshot before(t.field);
    FieldResult result;
    {
        // The inner block limits the cap to the one call, so that the comparisons and the snapshot
        // after it can use memory freely. The result is declared outside to outlive the block.
        AddressSpaceCap cap;
        ASSERT_TRUE(cap.active());
        result = applyParameters(t.field, v);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "bad value for M and N: at most 16777216 grid points");
    EXPECT_TRUE(FieldSnapshot(t.field) == before);
}

}  // namespace
}  // namespace quivera::test

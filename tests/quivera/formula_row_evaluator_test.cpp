// Evaluating a program over a row of points must give, bit for bit, what
// evaluateFormula gives at each point: over every kind of node, awkward values
// (infinities, NaN, signed zeros), rows longer than one block and deep programs.

#include "quivera/formula/formula_row_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "quivera/field/field_defaults.h"
#include "quivera/formula/evaluate_formula.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

// NaN cannot be checked with ==, since it is unequal even to itself, so these two values are the
// reason the tests below compare bit patterns.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The values sit where shortcuts break down. 1e-45f rounds to the smallest denormal, 3e38f
// overflows when doubled, exp still fits a float at 88.7 but not at 89, and exp(-104) is too small
// even for a denormal. 1.5707964 and 3.1415927 lie next to a pole of the tangent and a zero of the
// sine. -kNaN differs from kNaN in its sign bit.
std::vector<float> awkwardValues() {
    std::vector<float> values = {0.0f,    -0.0f,      1.0f,       -1.0f,  0.5f,  0.51f,
                                 -2.5f,   3.0f,       1e-30f,     1e30f,  3e38f, kInf,
                                 -kInf,   kNaN,       -kNaN,      1e-45f, 0.25f, 100.0f,
                                 -100.0f, 1.5707964f, 3.1415927f, 88.7f,  89.0f, -104.0f};
    // Adds 41 ordinary points from 0 to 1 in steps of 1/40, which makes 65 values. A few repeat
    // earlier ones, which does no harm.
    for (int k = 0; k <= 40; ++k) values.push_back(static_cast<float>(k) / 40.0f);
    return values;
}

// A failed ASSERT leaves this helper but not the test that called it, so the caller goes on with
// its next statement.
void expectRowMatchesPoints(const std::string& text, const std::vector<float>& xs,
                            const std::vector<float>& ys) {
    FormulaProgram program{};
    const std::int16_t count = compileFormula(text.c_str(), program);
    ASSERT_GE(count, 0) << text;
    // One evaluator serves every y, so anything wrongly kept from the previous row would show up
    // in the next.
    FormulaRowEvaluator evaluator;
    ASSERT_TRUE(evaluator.ready());
    std::vector<float> row(xs.size());
    for (const float y : ys) {
        // y is fixed for the whole row and x alone varies, so parts that depend on y must still be
        // renewed from one call to the next.
        ASSERT_TRUE(evaluator.evaluateRow(program, count, xs.data(), y, row.data(),
                                          static_cast<int>(xs.size())))
            << text;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            float expected = 0.0f;
            ASSERT_TRUE(evaluateFormula(program, {xs[k], y}, count, expected));
            // Comparing bits tells -0.0 from 0.0, which == would accept, and lets a NaN match a
            // NaN of the same sign and payload.
            ASSERT_EQ(bitsOf(row[k]), bitsOf(expected))
                << text << " at x = " << xs[k] << ", y = " << y << ": row " << row[k] << ", point "
                << expected;
        }
    }
}

class RowMatchesPoints : public testing::TestWithParam<std::string> {};

TEST_P(RowMatchesPoints, OnAwkwardValues) {
    const std::vector<float> values = awkwardValues();
    // The same list serves both axes, so each formula is tried at 65 x 65 = 4225 points, including
    // pairs such as infinity with infinity and zero with minus zero.
    expectRowMatchesPoints(GetParam(), values, values);
}

INSTANTIATE_TEST_SUITE_P(Formulas, RowMatchesPoints,
                         testing::Values(kDefaultXFormula, kDefaultYFormula, "x", "y", "3", "x+y",
                                         "x-y", "x*y", "x/y", "x^y", "y^x", "y-x", "y/x", "2^y",
                                         "x^2.5", "exp(x)", "sin(x)", "cos(y)", "tg(x)",
                                         "arctg(x/y)", "ln(x)", "abs(x)", "-x", "-(y-0.5)*x", "1/0",
                                         "0/0", "x-x", "exp(x)*exp(-x)", "ln(y)*x",
                                         "sin(y)*cos(y)+x", "(x*x+y*y)^0.5", "tg(arctg(x))-x",
                                         "abs(y)^x/ln(x+y)"));

// Rows longer than one block, and a program deep enough to shorten the blocks.
TEST(FormulaRowEvaluator, LongRowsAndDeepPrograms) {
    std::vector<float> xs(3001);
    for (std::size_t k = 0; k < xs.size(); ++k) xs[k] = static_cast<float>(k) * 0.001f - 1.5f;
    expectRowMatchesPoints(kDefaultXFormula, xs, {0.25f, 0.75f});

    // (x+1)*((x+2)*(...)): all 240 sums are live arrays before the first product, so the
    // blocks shrink to a few hundred points.
    std::string deep = "x";
    // Counting down puts 240 innermost: the text starts as (x+240)*(x) and ends with (x+1)
    // outermost. Each product waits for its right operand, so its left sum has to be kept
    // meanwhile.
    for (int k = 240; k >= 1; --k) deep = "(x+" + std::to_string(k) + ")*(" + deep + ")";
    expectRowMatchesPoints(deep, xs, {0.5f});
    FormulaProgram program{};
    // The entry takes the address of program while the same braces fill it. That works because the
    // nodes are read through the pointer, once prepare is called.
    const FormulaRowEvaluator::ProgramRef deepProgram[] = {
        {&program, compileFormula(deep.c_str(), program)}};
    FormulaRowEvaluator evaluator;
    ASSERT_TRUE(evaluator.prepare(deepProgram));
    // Without this check the comparison above could pass without the blocks ever having been
    // shortened.
    EXPECT_LT(evaluator.blockPoints(), 300);
}

// Programs prepared together share their common parts and still give each program's
// own values.
TEST(FormulaRowEvaluator, ProgramsRunTogether) {
    // The pairs cover identical programs, programs without x, and ln(x), which is both the whole
    // first program and an operand of the second, so its values must survive as a result and as an
    // input.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {kDefaultXFormula, kDefaultYFormula},
        {"x", "x"},
        {"x*x", "sin(x)*x*x"},
        {"y", "3"},
        {"ln(x)", "ln(x)/0"}};
    const std::vector<float> values = awkwardValues();
    for (const auto& [first, second] : pairs) {
        FormulaProgram a{};
        FormulaProgram b{};
        const std::int16_t countA = compileFormula(first.c_str(), a);
        const std::int16_t countB = compileFormula(second.c_str(), b);
        FormulaRowEvaluator evaluator;
        const FormulaRowEvaluator::ProgramRef programs[] = {{&a, countA}, {&b, countB}};
        ASSERT_TRUE(evaluator.prepare(programs)) << first << " / " << second;
        std::vector<float> rowA(values.size());
        std::vector<float> rowB(values.size());
        // The output rows follow the order of the programs given to prepare: outs[0] belongs to a
        // and outs[1] to b.
        float* outs[] = {rowA.data(), rowB.data()};
        for (const float y : values) {
            // This overload takes no program: it runs those of the last prepare, which is why one
            // prepare is enough for all the rows.
            evaluator.evaluateRow(values.data(), y, outs, static_cast<int>(values.size()));
            for (std::size_t k = 0; k < values.size(); ++k) {
                float expectedA = 0.0f;
                float expectedB = 0.0f;
                ASSERT_TRUE(evaluateFormula(a, {values[k], y}, countA, expectedA));
                ASSERT_TRUE(evaluateFormula(b, {values[k], y}, countB, expectedB));
                ASSERT_EQ(bitsOf(rowA[k]), bitsOf(expectedA))
                    << first << " at " << values[k] << ", " << y;
                ASSERT_EQ(bitsOf(rowB[k]), bitsOf(expectedB))
                    << second << " at " << values[k] << ", " << y;
            }
        }
    }
}

TEST(FormulaRowEvaluator, PrepareRefusesProgramsThatCannotRun) {
    FormulaProgram good{};
    FormulaProgram bad{};
    const std::int16_t goodCount = compileFormula("x", good);
    // Two operands with no operator between them cannot reduce to one value. The good program
    // comes first in the list, so prepare must look past it and refuse the whole set.
    const std::int16_t badCount = compileFormula("x y", bad);
    FormulaRowEvaluator evaluator;
    const FormulaRowEvaluator::ProgramRef mixed[] = {{&good, goodCount}, {&bad, badCount}};
    EXPECT_FALSE(evaluator.prepare(mixed));
    // The same good program three times over shows that the number of programs is refused, not
    // their content; two are accepted in the test above.
    const FormulaRowEvaluator::ProgramRef three[] = {
        {&good, goodCount}, {&good, goodCount}, {&good, goodCount}};
    EXPECT_FALSE(evaluator.prepare(three));
}

TEST(FormulaRowEvaluator, MalformedProgramLeavesTheRow) {
    FormulaProgram program{};
    const std::int16_t count = compileFormula("x y", program);
    FormulaRowEvaluator evaluator;
    std::vector<float> xs = {1, 2, 3};
    // 7 is neither an x nor a result the text could give, so a write to even one element before
    // the refusal would be seen.
    std::vector<float> row = {7, 7, 7};
    EXPECT_FALSE(evaluator.evaluateRow(program, count, xs.data(), 0.0f, row.data(), 3));
    EXPECT_EQ(row, (std::vector<float>{7, 7, 7}));
}

}  // namespace
}  // namespace quivera::test

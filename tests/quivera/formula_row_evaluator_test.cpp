// Evaluating a program over a row of points must give, bit for bit, what
// evaluateFormula gives at each point: over every kind of node, awkward values
// (infinities, NaN, signed zeros), rows longer than one block and deep programs.

#include "quivera/formula/formula_row_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quivera/field/field_defaults.h"
#include "quivera/formula/evaluate_formula.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<float> awkwardValues() {
  std::vector<float> values = {0.0f,  -0.0f, 1.0f,  -1.0f, 0.5f,   0.51f,  -2.5f,   3.0f, 1e-30f,
                               1e30f, 3e38f, kInf,  -kInf, kNaN,   -kNaN,  1e-45f,  0.25f, 100.0f,
                               -100.0f, 1.5707964f, 3.1415927f, 88.7f, 89.0f, -104.0f};
  for (int k = 0; k <= 40; ++k) values.push_back(static_cast<float>(k) / 40.0f);
  return values;
}

void expectRowMatchesPoints(const std::string& text, const std::vector<float>& xs, const std::vector<float>& ys) {
  FormulaProgram program{};
  const std::int16_t count = compileFormula(text.c_str(), program);
  ASSERT_GE(count, 0) << text;
  FormulaRowEvaluator evaluator;
  ASSERT_TRUE(evaluator.ready());
  std::vector<float> row(xs.size());
  for (const float y : ys) {
    ASSERT_TRUE(evaluator.evaluateRow(program, count, xs.data(), y, row.data(), static_cast<int>(xs.size())))
        << text;
    for (std::size_t k = 0; k < xs.size(); ++k) {
      float expected = 0.0f;
      ASSERT_TRUE(evaluateFormula(program, {xs[k], y}, count, expected));
      ASSERT_EQ(bitsOf(row[k]), bitsOf(expected))
          << text << " at x = " << xs[k] << ", y = " << y << ": row " << row[k] << ", point " << expected;
    }
  }
}

class RowMatchesPoints : public testing::TestWithParam<std::string> {};

TEST_P(RowMatchesPoints, OnAwkwardValues) {
  const std::vector<float> values = awkwardValues();
  expectRowMatchesPoints(GetParam(), values, values);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, RowMatchesPoints,
    testing::Values(kDefaultXFormula, kDefaultYFormula, "x", "y", "3", "x+y", "x-y", "x*y", "x/y", "x^y", "y^x",
                    "y-x", "y/x", "2^y", "x^2.5", "exp(x)", "sin(x)", "cos(y)", "tg(x)", "arctg(x/y)", "ln(x)",
                    "abs(x)", "-x", "-(y-0.5)*x", "1/0", "0/0", "x-x", "exp(x)*exp(-x)", "ln(y)*x",
                    "sin(y)*cos(y)+x", "(x*x+y*y)^0.5", "tg(arctg(x))-x", "abs(y)^x/ln(x+y)"));

// Rows longer than one block, and a program deep enough to shorten the blocks.
TEST(FormulaRowEvaluator, LongRowsAndDeepPrograms) {
  std::vector<float> xs(3001);
  for (std::size_t k = 0; k < xs.size(); ++k) xs[k] = static_cast<float>(k) * 0.001f - 1.5f;
  expectRowMatchesPoints(kDefaultXFormula, xs, {0.25f, 0.75f});

  std::string deep = "x";
  for (int k = 0; k < 150; ++k) deep = "(x-" + deep + ")";  // 151 levels of stack
  expectRowMatchesPoints(deep, xs, {0.5f});
}

TEST(FormulaRowEvaluator, MalformedProgramLeavesTheRow) {
  FormulaProgram program{};
  const std::int16_t count = compileFormula("x y", program);
  FormulaRowEvaluator evaluator;
  std::vector<float> xs = {1, 2, 3};
  std::vector<float> row = {7, 7, 7};
  EXPECT_FALSE(evaluator.evaluateRow(program, count, xs.data(), 0.0f, row.data(), 3));
  EXPECT_EQ(row, (std::vector<float>{7, 7, 7}));
}

}  // namespace
}  // namespace quivera::test

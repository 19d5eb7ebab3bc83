// Running programs: results in single precision, non-finite results, and programs
// that cannot run.

#include "quivera/formula/evaluate_formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "quivera/field/field_defaults.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

// Turns formula text into node programs with compileFormula and runs them with evaluateFormula,
// comparing single-precision results bit by bit. The count returned by the compiler goes to the
// evaluator along with the array, which does not itself tell where the program ends. Texts that
// compile but cannot run, and programs built by hand without the compiler, must be refused. Those
// tests set the result beforehand, so that a failed run that writes to it is noticed.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Runs text at (x, y); fails the test when it does not translate or run.
float run(const std::string& text, float x = 0.0f, float y = 0.0f) {
    FormulaProgram program{};
    const std::int16_t count = compileFormula(text.c_str(), program);
    // EXPECT is used because ASSERT needs a function returning void. After a failed translation
    // the run goes on with count -1, which the evaluator must refuse, and the caller gets -12345.
    EXPECT_GE(count, 0) << text;
    float result = -12345.0f;
    EXPECT_TRUE(evaluateFormula(program, {x, y}, count, result)) << text;
    return result;
}

struct ValueCase {
    std::string text;
    float x;
    float y;
    float expected;
};

class Evaluates : public testing::TestWithParam<ValueCase> {};

TEST_P(Evaluates, ToTheExpectedSingle) {
    const ValueCase& c = GetParam();
    // Comparing bits keeps 0 and -0 apart and allows no rounding tolerance.
    EXPECT_EQ(bitsOf(run(c.text, c.x, c.y)), bitsOf(c.expected))
        << c.text << " gave " << run(c.text, c.x, c.y);
}

// 8/2^2 is 16 because the division runs first: 4, then 4^2. With x = 3e38 the product x*x, about
// 9e76, fits a double and becomes infinite when rounded to single precision; so does exp(100),
// about 2.7e43.
INSTANTIATE_TEST_SUITE_P(
    Results, Evaluates,
    testing::Values(ValueCase{"2^3^2", 0, 0, 64.0f}, ValueCase{"8/2^2", 0, 0, 16.0f},
                    ValueCase{"8-2-1", 0, 0, 5.0f}, ValueCase{"2*3/4", 0, 0, 1.5f},
                    ValueCase{"8/2*2", 0, 0, 8.0f}, ValueCase{"-x^2", 3, 0, -9.0f},
                    ValueCase{"x*(-y)", 2, 5, -10.0f}, ValueCase{"abs(x-y)", 1, 4, 3.0f},
                    ValueCase{"1.2.3", 0, 0, 1.2f}, ValueCase{"x/y", 1, 3, 1.0f / 3.0f},
                    // Division by zero and ln(0) are ordinary results.
                    ValueCase{"1/0", 0, 0, kInf}, ValueCase{"-1/x", 0, 0, -kInf},
                    ValueCase{"ln(x)", 0, 0, -kInf}, ValueCase{"exp(x)", 100, 0, kInf},
                    ValueCase{"x*x", 3e38f, 0, kInf}));

// NaN has many bit patterns, hence isnan. run also expects evaluateFormula to return true, so a
// NaN must not be reported as a failure.
TEST(EvaluateFormula, NotANumberIsAnOrdinaryResult) {
    EXPECT_TRUE(std::isnan(run("0/0")));
    EXPECT_TRUE(std::isnan(run("ln(x)", -1.0f)));
    EXPECT_TRUE(std::isnan(run("x^0.5", -2.0f)));
    EXPECT_TRUE(std::isnan(run("x-x", kInf)));
}

// Each operation is computed in double and rounded to single precision before the
// next one uses it; the functions are the C library's double versions.
TEST(EvaluateFormula, DefaultFormulasAtTheOrigin) {
    const auto r = [](double v) { return static_cast<float>(v); };
    // At the origin dy is -0.5 and dx is -0.51, so the angle is about 0.7755. Dropping one of the
    // roundings by r could change the last bit of the expected value.
    const float dy = r(0.0 - double{0.5f});
    const float dx = r(0.0 - double{0.51f});
    const float angle = r(std::atan(double{r(double{dy} / dx)}));
    const float expectedX =
        r(0.0 - double{r(double{dy} * std::fabs(double{r(std::sin(double{r(3.0 * angle)}))}))});
    const float expectedY =
        r(double{r(0.0 - double{0.5f})} * std::fabs(double{r(std::cos(double{r(2.0 * angle)}))}));

    const float x = run(kDefaultXFormula);
    const float y = run(kDefaultYFormula);
    EXPECT_EQ(bitsOf(x), bitsOf(expectedX));
    EXPECT_EQ(bitsOf(y), bitsOf(expectedY));
    // Fixed numbers catch a mistake shared by the evaluator and the expressions above: 0.5 *
    // |sin(2.3265)| is about 0.3639.
    EXPECT_NEAR(x, 0.36390f, 1e-5f);
    EXPECT_NEAR(y, -0.0099000f, 1e-7f);
}

// sin in single precision (sinf) and sin in double rounded once differ in the last
// bit at some arguments; the evaluator must give the latter.
TEST(EvaluateFormula, FunctionsGoThroughTheDoubleVersions) {
    int differences = 0;
    for (int k = 1; k <= 2000; ++k) {
        const float v = static_cast<float>(k) * 0.37f;
        const float viaDouble = static_cast<float>(std::sin(double{v}));
        EXPECT_EQ(bitsOf(run("sin(x)", v)), bitsOf(viaDouble));
        if (bitsOf(::sinf(v)) != bitsOf(viaDouble)) ++differences;
    }
    // With no difference found, an evaluator that calls sinf would pass the loop as well.
    EXPECT_GT(differences, 0) << "the arguments should include some where sinf differs";
}

class CannotRun : public testing::TestWithParam<std::string> {};

TEST_P(CannotRun, ReturnsFalseAndLeavesTheResult) {
    FormulaProgram program{};
    const std::int16_t count = compileFormula(GetParam().c_str(), program);
    ASSERT_GE(count, 0) << GetParam();
    float result = 42.0f;
    EXPECT_FALSE(evaluateFormula(program, {1.0f, 2.0f}, count, result)) << GetParam();
    EXPECT_EQ(result, 42.0f);
}

// The texts leave the wrong number of values: "2x" ends with two on the stack, "x*-y" reaches "*"
// with one, and "()" has no nodes at all.
INSTANTIATE_TEST_SUITE_P(TranslatedButMalformed, CannotRun,
                         testing::Values("", "()", "x y", "2x", "2(x)", "x*-y", "x^-2", "--x",
                                         "x+()", "x+", "xy"));

// The count is kept apart from the nodes so that it can be false: one case has a single node and a
// count beyond the array, which must be refused without reading that far.
struct MalformedProgram {
    const char* what;
    std::vector<FormulaNode> nodes;
    int count;
};

class MalformedProgramFails : public testing::TestWithParam<MalformedProgram> {};

TEST_P(MalformedProgramFails, ReturnsFalse) {
    FormulaProgram program{};
    std::copy(GetParam().nodes.begin(), GetParam().nodes.end(), program.begin());
    float result = 42.0f;
    EXPECT_FALSE(
        evaluateFormula(program, {1.0f, 2.0f}, static_cast<std::int16_t>(GetParam().count), result))
        << GetParam().what;
    EXPECT_EQ(result, 42.0f);
    // The depth is computed without x and y, so a program must be recognisable as malformed from
    // its nodes and count alone.
    EXPECT_EQ(programStackDepth(program.data(), static_cast<std::int16_t>(GetParam().count)), -1);
}

// Operator code 5 and function code 7 are given the values they would need, so that the code
// itself is the only reason to refuse them.
INSTANTIATE_TEST_SUITE_P(
    HandBuilt, MalformedProgramFails,
    testing::Values(MalformedProgram{"empty", {}, 0},
                    MalformedProgram{"negative count", {num(1)}, -1},
                    MalformedProgram{"longer than an array", {num(1)}, kProgramCapacity + 1},
                    MalformedProgram{"operator first", {op('+'), num(1)}, 2},
                    MalformedProgram{"operator with one value", {num(1), op('*')}, 2},
                    MalformedProgram{"function with none", {fn("sin")}, 1},
                    MalformedProgram{"two values left", {num(1), num(2)}, 2},
                    MalformedProgram{"unknown kind", {FormulaNode{4, 0, 0}}, 1},
                    MalformedProgram{"variable code 2", {FormulaNode{Variable, 2, 0}}, 1},
                    MalformedProgram{
                        "operator code 5", {num(1), num(2), FormulaNode{Operator, 5, 0}}, 3},
                    MalformedProgram{"function code 7", {num(1), FormulaNode{Function, 7, 0}}, 2}));

// x+y*2 becomes x y 2 * +, which pushes three values before the first operator; (x+y)*2 becomes x
// y + 2 * and never holds more than two.
TEST(ProgramStackDepth, CountsTheDeepestStack) {
    FormulaProgram program{};
    EXPECT_EQ(programStackDepth(program.data(), compileFormula("x", program)), 1);
    EXPECT_EQ(programStackDepth(program.data(), compileFormula("x+y*2", program)), 3);
    EXPECT_EQ(programStackDepth(program.data(), compileFormula("(x+y)*2", program)), 2);
}

}  // namespace
}  // namespace quivera::test

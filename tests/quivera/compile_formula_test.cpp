// The translator: the grouping it produces, unary minus, names, numbers, blanks,
// failures, the node limit and the diagnostic trace.

#include "quivera/formula/compile_formula.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quivera/field/field_defaults.h"
#include "tests/quivera/formula_test_support.h"

namespace quivera::test {
namespace {

struct ProgramCase {
    std::string text;
    std::vector<FormulaNode> nodes;
};

class TranslatesTo : public testing::TestWithParam<ProgramCase> {};

TEST_P(TranslatesTo, ExpectedProgram) {
    const Translation t = translate(GetParam().text);
    ASSERT_TRUE(t.ok) << GetParam().text;
    EXPECT_EQ(t.nodes, GetParam().nodes) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Grouping, TranslatesTo,
    testing::Values(
        // Equal precedence groups from the left; "/" ranks with "^", above "*".
        ProgramCase{"2^3^2", {num(2), num(3), op('^'), num(2), op('^')}},
        ProgramCase{"8-2-1", {num(8), num(2), op('-'), num(1), op('-')}},
        ProgramCase{"8/2^2", {num(8), num(2), op('/'), num(2), op('^')}},
        ProgramCase{"2*3/4", {num(2), num(3), num(4), op('/'), op('*')}},
        ProgramCase{"8/2*2", {num(8), num(2), op('/'), num(2), op('*')}},
        ProgramCase{"x+y*2", {var('x'), var('y'), num(2), op('*'), op('+')}},
        ProgramCase{"(x+y)*2", {var('x'), var('y'), op('+'), num(2), op('*')}},
        // Functions bind tighter than every operator.
        ProgramCase{"sin(x)^2", {var('x'), fn("sin"), num(2), op('^')}},
        ProgramCase{"exp(ln(abs(x)))", {var('x'), fn("abs"), fn("ln"), fn("exp")}},
        ProgramCase{
            "arctg(x)+tg(y)-cos(x)",
            {var('x'), fn("arctg"), var('y'), fn("tg"), op('+'), var('x'), fn("cos"), op('-')}}));

INSTANTIATE_TEST_SUITE_P(UnaryMinus, TranslatesTo,
                         testing::Values(
                             // Only right after "(" (blanks allowed between) is a minus unary: 0
                             // minus its operand, ranked as the two-operand minus.
                             ProgramCase{"-x", {num(0), var('x'), op('-')}},
                             ProgramCase{"-x^2", {num(0), var('x'), num(2), op('^'), op('-')}},
                             ProgramCase{"-x+y", {num(0), var('x'), op('-'), var('y'), op('+')}},
                             ProgramCase{"- (y-0.5)*x",
                                         {num(0), var('y'), num(0.5f), op('-'), var('x'), op('*'),
                                          op('-')}},
                             ProgramCase{"( \t-x)", {num(0), var('x'), op('-')}},
                             ProgramCase{"x*(-y)", {var('x'), num(0), var('y'), op('-'), op('*')}},
                             // These translate but cannot run.
                             ProgramCase{"x*-y", {var('x'), op('*'), var('y'), op('-')}},
                             ProgramCase{"--x", {num(0), op('-'), var('x'), op('-')}},
                             ProgramCase{"x^-2", {var('x'), op('^'), num(2), op('-')}}));

INSTANTIATE_TEST_SUITE_P(
    NamesNumbersBlanks, TranslatesTo,
    testing::Values(
        // Names need no delimiter.
        ProgramCase{"xy", {var('x'), var('y')}}, ProgramCase{"2x", {num(2), var('x')}},
        ProgramCase{"2(x)", {num(2), var('x')}}, ProgramCase{"sin (x)", {var('x'), fn("sin")}},
        ProgramCase{"sin\t(x)", {var('x'), fn("sin")}},
        // A number is the longest decimal prefix of a run of digits and points.
        ProgramCase{"1.2.3", {num(1.2f)}}, ProgramCase{"5.", {num(5)}},
        ProgramCase{".25", {num(0.25f)}}, ProgramCase{"0.51", {num(0.51f)}},
        ProgramCase{"1 2", {num(1), num(2)}},
        ProgramCase{" x \t+\ty ", {var('x'), var('y'), op('+')}}, ProgramCase{"", {}},
        ProgramCase{"()", {}}, ProgramCase{")(", {}},  // read as "()()"
        ProgramCase{"x+()", {var('x'), op('+')}}));

class FailsToTranslate : public testing::TestWithParam<std::string> {};

TEST_P(FailsToTranslate, ReturnsMinusOne) {
    FormulaProgram program{};
    EXPECT_EQ(compileFormula(GetParam().c_str(), program), -1) << '"' << GetParam() << '"';
}

INSTANTIATE_TEST_SUITE_P(Failures, FailsToTranslate,
                         testing::Values(
                             // A function must be followed by "(".
                             "sin x", "sinx", "sinh(x)", "sin", "abs -x",
                             // Unknown names and characters.
                             "X", "pi", "2e3", "x % y", "z", "x,y", "sqrt(x)",
                             // A number with no digits.
                             ".", "x+.",
                             // Parentheses.
                             "x)", "x)+y", "(x", "((x)",
                             // Control characters other than a tab.
                             "x\n", "x\r+y", "\x01"));

TEST(CompileFormula, DefaultFormulasTranslate) {
    const Translation x = translate(kDefaultXFormula);
    const Translation y = translate(kDefaultYFormula);
    ASSERT_TRUE(x.ok);
    ASSERT_TRUE(y.ok);
    // The leading minus of the X function is unary.
    EXPECT_EQ(x.nodes.front(), num(0));
    EXPECT_EQ(x.nodes.back(), op('-'));
    EXPECT_EQ(y.nodes.back(), op('*'));
}

// A program that fills the array exactly is accepted; one node more is refused, and
// nothing is written past the array.
TEST(CompileFormula, ProgramLimitIsAFailureNotAnOverflow) {
    std::string sum = "x";
    for (int k = 0; k < 511; ++k) sum += "+x";  // 1023 nodes
    struct Guarded {
        FormulaProgram program;
        FormulaNode after[8];
    } guarded{};
    for (FormulaNode& n : guarded.after) n = {7, 7, 7.0f};

    EXPECT_EQ(compileFormula(("abs(" + sum + ")").c_str(), guarded.program), 1024);
    EXPECT_EQ(compileFormula(("abs(abs(" + sum + "))").c_str(), guarded.program), -1);
    std::string longest = "x";
    while (longest.size() + 2 <= static_cast<std::size_t>(kMaxFormulaLength)) longest += "+x";
    EXPECT_EQ(compileFormula(longest.c_str(), guarded.program), -1);
    for (const FormulaNode& n : guarded.after) EXPECT_EQ(n, (FormulaNode{7, 7, 7.0f}));
}

TEST(CompileFormula, TraceShowsTheBracketedTextAndEveryNameWithItsPosition) {
    std::ostringstream trace;
    FormulaProgram program{};
    EXPECT_EQ(compileFormula("x + sin(y)^2", program, &trace), 6);
    EXPECT_EQ(trace.str(),
              "(x + sin(y)^2)\n\n"
              "found variable at 1:  x\n"
              "found operation at 3:  +\n"
              "found function at 5:  sin\n"
              "found variable at 9:  y\n"
              "found operation at 11:  ^\n");
}

TEST(CompileFormula, TraceOfAFailureStopsWhereTheTextFails) {
    std::ostringstream trace;
    FormulaProgram program{};
    EXPECT_EQ(compileFormula("x*pi", program, &trace), -1);
    EXPECT_EQ(trace.str(), "(x*pi)\n\nfound variable at 1:  x\nfound operation at 2:  *\n");
}

TEST(CompileFormula, NoTextIsNoFormula) {
    FormulaProgram program{};
    EXPECT_EQ(compileFormula(nullptr, program), -1);
}

}  // namespace
}  // namespace quivera::test

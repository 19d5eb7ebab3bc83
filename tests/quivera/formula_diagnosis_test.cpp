// Why a formula is refused and where, for every way a text can fail; the precedence
// warnings on their cases and on none of the ordinary formulas.

#include "quivera/formula/formula_diagnosis.h"

#include <gtest/gtest.h>

#include <string>

#include "quivera/field/field_defaults.h"
#include "quivera/formula/compile_formula.h"
#include "quivera/formula/evaluate_formula.h"

namespace quivera {
namespace {

// Checks what diagnoseFormula says about faulty and about valid formulas: the reason, the place
// and the warnings. The texts of the fault table also go through compileFormula and
// evaluateFormula, so that the diagnosis and the real translation agree on what is refused. The
// last test follows a diagnosis into describeFormulaFault, which turns it into a message with the
// faulty part underlined.
TEST(FormulaDiagnosis, ReasonAndPositionOfEachFault) {
    // Positions count from 0: in "x + qq" the name starts at 4 and is 2 long. Of several open
    // parentheses the last is reported, as in "2*(x + (y" at 7.
    const struct {
        std::string text;
        std::string reason;
        int position;
        int length;
    } cases[] = {
        {"foo", "unknown name 'foo'", 0, 3},
        {"x + qq", "unknown name 'qq'", 4, 2},
        {"sin x", "'sin' must be followed by '('", 0, 3},
        {"sinn(x)", "'sin' must be followed by '('", 0, 3},  // names match as prefixes
        {"(x + 1", "'(' is never closed", 0, 1},
        {"2*(x + (y", "'(' is never closed", 7, 1},
        {"x + 1)", "')' has no matching '('", 5, 1},
        {"x) + (y", "')' has no matching '('", 1, 1},
        {"x + .", "'.' is not a number", 4, 1},
        {"x +", "'+' lacks an operand", 2, 1},
        {"x*-y", "'*' lacks an operand", 1, 1},
        {"sin()", "'sin' has no argument", 0, 3},
        {"x y", "an operator is missing before this", 2, 1},
        {"", "the formula is empty", 0, 0},
        {"  ", "the formula is empty", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        const FormulaDiagnosis d = diagnoseFormula(c.text);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.reason, c.reason);
        EXPECT_EQ(d.position, c.position);
        EXPECT_EQ(d.length, c.length);
        // Refused by the diagnosis, refused by the translator and the evaluator together.
        FormulaProgram program;
        const std::int16_t length = compileFormula(c.text.c_str(), program);
        float value = 0.0f;
        // A negative length means the translator refused; the evaluator then must not run. Either
        // refusal is enough.
        EXPECT_FALSE(length >= 0 && evaluateFormula(program, {0.0f, 0.0f}, length, value));
    }
    // 601 operands and 600 plus signs, well past the limit of 1024 steps.
    std::string huge = "x";
    for (int k = 0; k < 600; ++k) huge += "+x";
    const FormulaDiagnosis tooLong = diagnoseFormula(huge);
    EXPECT_EQ(tooLong.reason, "the formula is too long: its program needs more than 1024 steps");
}

TEST(FormulaDiagnosis, AcceptedFormulasAndPrecedenceWarnings) {
    // Warnings do not refuse a formula. Their text counts characters from 1: in "x^2^3" the second
    // "^" is character 4.
    const struct {
        std::string text;
        std::vector<std::string> warnings;
    } cases[] = {
        {kDefaultXFormula, {}},
        {kDefaultYFormula, {}},
        {"x/2*3 - x^2/3 + (-x)", {}},
        {"-x^2", {}},
        {"(x^2-y^2)/(x^2+y^2)^2",
         {"character 20: 'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a power below "
          "the line"}},
        {"x^2^3", {"character 4: 'a^b^c' reads as '(a^b)^c' here: write 'a^(b^c)' for a tower"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaDiagnosis d = diagnoseFormula(c.text);
        EXPECT_TRUE(d.ok) << d.reason;
        EXPECT_EQ(d.warnings, c.warnings);
    }
}

TEST(FormulaDiagnosis, TheDescriptionPointsAtTheFault) {
    // Position 4 is shown as character 5. The carets stand under the name: two blanks of indent
    // plus four characters before it.
    EXPECT_EQ(describeFormulaFault("x + qq", diagnoseFormula("x + qq")),
              "unknown name 'qq' at character 5\n  x + qq\n      ^^");
    EXPECT_EQ(describeFormulaFault("x +", diagnoseFormula("x +")),
              "'+' lacks an operand at character 3\n  x +\n    ^");
    // An empty text has nothing to point at.
    EXPECT_EQ(describeFormulaFault("", diagnoseFormula("")), "the formula is empty");
    // A valid formula has no fault to describe, so the text is empty.
    EXPECT_EQ(describeFormulaFault("x", diagnoseFormula("x")), "");
}

}  // namespace
}  // namespace quivera

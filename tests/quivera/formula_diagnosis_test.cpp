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

// An unknown name is the name alone (the run of letters, or the one character), not
// the rest of the text after it; the commonest mistakes get a hint.
TEST(FormulaDiagnosis, AnUnknownNameIsTheNameAloneWithAHintWhereOneHelps) {
    const struct {
        std::string text;
        std::string reason;
        int position;
        int length;
        std::string hint;
    } cases[] = {
        {"pi*x", "unknown name 'pi'", 0, 2,
         "there are no named constants: write 3.14159265 for pi"},
        {"x+qq*y", "unknown name 'qq'", 2, 2, ""},
        {"sin(x,y)", "unknown name ','", 5, 1, ""},
        {"max(x, y)", "unknown name 'max'", 0, 3, ""},
        {"e^x", "unknown name 'e'", 0, 1,
         "there are no named constants: write exp(1) for e, exp(x) for e^x"},
        {"2e3*x", "unknown name 'e'", 1, 1, "there is no exponent notation: write 2*10^3 for 2e3"},
        {"1.5E-4+x", "unknown name 'E'", 3, 1,
         "there is no exponent notation: write 1.5*10^(-4) for 1.5E-4"},
        {"sqrt(x)", "unknown name 'sqrt'", 0, 4,
         "there is no sqrt: write (...)^0.5 for a square root"},
        {"log(x)", "unknown name 'log'", 0, 3,
         "there is no log: write ln(...) for the natural logarithm"},
        {"tan(x)", "unknown name 'tan'", 0, 3, "the tangent is tg: write tg(...)"},
        {"atan(x)", "unknown name 'atan'", 0, 4, "the arc tangent is arctg: write arctg(...)"},
        {"Sin(x)", "unknown name 'Sin'", 0, 3, "names are in lower case: write 'sin'"},
        {"X+y", "unknown name 'X'", 0, 1, "names are in lower case: write 'x'"},
        {"0,5*x", "unknown name ','", 1, 1, "use a point for decimals: write 0.5 for 0,5"},
        {"x**2", "'**' is not an operator", 1, 2, "write '^' for a power: x^2"},
        // Characters, not bytes: the Unicode minus (3 bytes) is one character.
        {"\u2212x", "unknown name '\u2212'", 0, 1,
         "this is not the minus sign of a formula: type '-'"},
        {"x \u2013 y", "unknown name '\u2013'", 2, 1,
         "this is not the minus sign of a formula: type '-'"},
        {"x\u00d7y", "unknown name '\u00d7'", 1, 1, "type '*' for a product"},
        {"\u00e9 + qq", "unknown name '\u00e9'", 0, 1, ""},
        {"(\u00e9)", "unknown name '\u00e9'", 1, 1, ""},
        {"\u00e9\u00e9+x", "unknown name '\u00e9'", 0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        const FormulaDiagnosis d = diagnoseFormula(c.text);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.reason, c.reason);
        EXPECT_EQ(d.position, c.position);
        EXPECT_EQ(d.length, c.length);
        EXPECT_EQ(d.hint, c.hint);
    }
}

// A text longer than the limit is refused as such, however it would have read; one of
// the limit's length is read as any other.
TEST(FormulaDiagnosis, ATextLongerThanTheLimitIsRefused) {
    std::string text = "x" + std::string(4100, ' ') + "+100";
    FormulaDiagnosis d = diagnoseFormula(text);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.reason, "the formula is longer than 4095 characters");
    EXPECT_EQ(d.position, 4095);
    EXPECT_EQ(d.length, 4105 - 4095);
    EXPECT_EQ(describeFormulaFault(text, d),
              "the formula is longer than 4095 characters: it has 4105");
    text = "x" + std::string(kMaxFormulaLength - 5, ' ') + "+100";
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kMaxFormulaLength));
    d = diagnoseFormula(text);
    EXPECT_TRUE(d.ok) << d.reason;
}

// A zero byte would end the text for the translator: refused, not read as "x".
TEST(FormulaDiagnosis, AZeroByteIsRefused) {
    const FormulaDiagnosis d = diagnoseFormula(std::string("x\0+", 3));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.reason, "a formula holds no zero byte");
    EXPECT_EQ(d.position, 1);
    EXPECT_EQ(d.length, 1);
}

// Positions and carets count characters: a character of several bytes before the
// fault moves neither.
TEST(FormulaDiagnosis, PositionsCountCharacters) {
    EXPECT_EQ(describeFormulaFault("\u00e9\u00e9+x", diagnoseFormula("\u00e9\u00e9+x")),
              "unknown name '\u00e9' at character 1\n  \u00e9\u00e9+x\n  ^");
    EXPECT_EQ(describeFormulaFault("\u2212x", diagnoseFormula("\u2212x")),
              "unknown name '\u2212' at character 1: this is not the minus sign of a formula: "
              "type '-'\n  \u2212x\n  ^");
    EXPECT_EQ(describeFormulaFault("x*pi", diagnoseFormula("x*pi")),
              "unknown name 'pi' at character 3: there are no named constants: write "
              "3.14159265 for pi\n  x*pi\n    ^^");
    EXPECT_EQ(characterCount("\u00e9a\u2212b", 100), 4);
    EXPECT_EQ(characterCount("\u00e9a\u2212b", 3), 2);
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

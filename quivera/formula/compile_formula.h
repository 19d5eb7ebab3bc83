#pragma once
// Translation of a formula text into a postfix program (shunting-yard, one pass).
//
// Grammar, as the translator reads it:
//   formula  = the text, read as if written "(" text ")"
//   tokens   = number | name | "(" | ")" | blank
//   number   = a run of digits and points; its longest decimal prefix is the value
//              ("1.2.3" is 1.2, "5." is 5, "." is no number)
//   name     = "x" | "y" | "+" | "-" | "*" | "/" | "^"
//            | "exp" | "sin" | "cos" | "tg" | "arctg" | "ln" | "abs"
//              matched as a prefix, no delimiter needed ("xy" is x then y)
//   blank    = space or horizontal tab
// Operators group from the left by precedence (+ - : 1, * : 2, / ^ : 3). A minus right
// after "(" (blanks allowed between) is unary and is read as 0 minus its operand. A
// function must be followed by "(" and is applied when that parenthesis closes.
//
// The translator accepts some texts that cannot run (two operands without an
// operator, "x*-y"); evaluateFormula rejects those.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "quivera/formula/formula_node.h"

namespace quivera {

// Translates text into nodes and returns the node count, or -1 when the text is not a
// formula, is longer than kMaxFormulaLength or its program would need more than
// kProgramCapacity nodes. On failure the
// contents of nodes are unspecified. When trace is given, the diagnostic trace (the
// bracketed text, then one line per recognised name) is written to it.
std::int16_t compileFormula(const char* text, FormulaProgram& nodes, std::ostream* trace = nullptr);

// What a translation found out about the text, for messages that point into it.
// Positions count the bytes of the text from 0.
struct TranslationReport {
    std::string reason;            // why the text is not a formula; empty when it translated
    int position = -1;             // where the translation stopped
    int length = 0;                // how many characters from there are at fault
    bool unknownName = false;      // the text at position is no name of the language
    std::vector<int> nodeSources;  // per node of a translated text: where it came from
    // Where the language groups differently from the usual rules ("a/b^c" is (a/b)^c,
    // "a^b^c" is (a^b)^c): the position of the "^" and what it means here.
    std::vector<std::pair<int, std::string>> precedenceNotes;
};

// compileFormula, filling report as it goes.
std::int16_t compileFormula(const char* text, FormulaProgram& nodes, std::ostream* trace,
                            TranslationReport* report);

}  // namespace quivera

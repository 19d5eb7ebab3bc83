#pragma once
// Why a formula text is refused, and where, in words a user can act on; and the
// places where the language's precedence reads a text differently from the usual
// rules of arithmetic. A text is accepted when it translates and its program runs
// (every operator has its two operands, every function its argument, and one value
// is left); the diagnosis follows that same rule.

#include <string>
#include <vector>

namespace quivera {

struct FormulaDiagnosis {
    bool ok = false;
    std::string reason;  // why the text is refused: "unknown name 'sinn'", ...
    int position = -1;   // the first character at fault, counting from 0
    int length = 0;      // how many characters are at fault (0: the end of the text)
    // One line for each place where "/" or "^" before a "^" groups unlike the usual rules.
    std::vector<std::string> warnings;
};

FormulaDiagnosis diagnoseFormula(const std::string& text);

// The reason, the formula and a caret line under the fault, for a message:
//   unknown name 'sinn' at character 1
//     sinn(x)
//     ^^^^
std::string describeFormulaFault(const std::string& text, const FormulaDiagnosis& diagnosis);

}  // namespace quivera

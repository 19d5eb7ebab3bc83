#pragma once
// Why a formula text is refused, and where, in words a user can act on; and the
// places where the language's precedence reads a text differently from the usual
// rules of arithmetic. A text is accepted when it translates and its program runs
// (every operator has its two operands, every function its argument, and one value
// is left); the diagnosis follows that same rule.
//
// Positions count characters, not bytes: a character of UTF-8 (the Unicode minus "−",
// say) is one character however many bytes it takes, as a user and a text field count.

#include <string>
#include <vector>

namespace quivera {

struct FormulaDiagnosis {
    bool ok = false;
    std::string reason;  // why the text is refused: "unknown name 'sinn'", ...
    // What the user most likely meant, for the commonest mistakes ("there are no named
    // constants: write 3.14159265 for pi"); else empty.
    std::string hint;
    int position = -1;  // the first character at fault, counting from 0
    int length = 0;     // how many characters are at fault (0: the end of the text)
    // One line for each place where "/" or "^" before a "^" groups unlike the usual rules.
    std::vector<std::string> warnings;
};

FormulaDiagnosis diagnoseFormula(const std::string& text);

// The reason, the formula and a caret line under the fault, for a message:
//   unknown name 'sinn' at character 1
//     sinn(x)
//     ^^^^
// A hint follows the first line's place after a colon:
//   unknown name 'pi' at character 1: there are no named constants: write 3.14159265 for pi
std::string describeFormulaFault(const std::string& text, const FormulaDiagnosis& diagnosis);

// How many characters of UTF-8 the first bytes of text hold (a byte that is no
// continuation byte starts a character).
int characterCount(const std::string& text, std::size_t bytes);

}  // namespace quivera

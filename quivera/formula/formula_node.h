#pragma once
// Glossary:
//   program   - an array of FormulaNode in postfix order (every operand before the
//               operator or function that uses it) together with its node count.
//   node      - one element of a program: a constant, a variable, a two-operand
//               operator or a one-operand function.
//   code      - the index of a variable, operator or function in its vocabulary table
//               (formula_vocabulary.h).
//   variables - the pair (x, y) a program is run for; a Variable node's code indexes it.

#include <array>
#include <cstdint>

namespace quivera {

enum NodeKind : std::uint8_t {
    Number = 0,
    Variable = 1,
    Operator = 2,
    Function = 3,
};

struct FormulaNode {
    std::uint8_t kind = Number;
    std::uint8_t code = 0;  // table index for Variable, Operator and Function; 0 for Number
    float value = 0.0f;     // the constant of a Number node
};

// Every array that holds a program has room for this many nodes; a formula whose
// program would need more is not translated.
inline constexpr int kProgramCapacity = 1024;

using FormulaProgram = std::array<FormulaNode, kProgramCapacity>;

// The longest formula text, in bytes (every character a formula can use is one byte); a
// longer text is refused, never cut.
inline constexpr int kMaxFormulaLength = 4095;

// The variables of one evaluation: element 0 is x, element 1 is y.
using FormulaVariables = std::array<float, 2>;

}  // namespace quivera

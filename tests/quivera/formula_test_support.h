#pragma once
// Building expected programs and running texts, for the formula tests.

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "quivera/formula/compile_formula.h"
#include "quivera/formula/formula_node.h"

namespace quivera {

// Found by argument lookup, so they live beside FormulaNode.
inline bool operator==(const FormulaNode& a, const FormulaNode& b) {
    return a.kind == b.kind && a.code == b.code &&
           std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

inline std::ostream& operator<<(std::ostream& out, const FormulaNode& n) {
    return out << "{kind " << int{n.kind} << ", code " << int{n.code} << ", value " << n.value
               << "}";
}

}  // namespace quivera

namespace quivera::test {

inline FormulaNode num(float v) {
    return {Number, 0, v};
}
inline FormulaNode var(char name) {
    return {Variable, static_cast<std::uint8_t>(name == 'x' ? 0 : 1), 0.0f};
}
inline FormulaNode op(char symbol) {
    const char* symbols = "+-*/^";
    return {Operator, static_cast<std::uint8_t>(std::strchr(symbols, symbol) - symbols), 0.0f};
}
inline FormulaNode fn(const std::string& name) {
    const std::vector<std::string> names = {"exp", "sin", "cos", "tg", "arctg", "ln", "abs"};
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == name) return {Function, static_cast<std::uint8_t>(k), 0.0f};
    }
    return {255, 255, 0.0f};
}

// The program of text, or no nodes at all with ok = false when it does not translate.
struct Translation {
    bool ok;
    std::vector<FormulaNode> nodes;
};

inline Translation translate(const std::string& text) {
    FormulaProgram program{};
    const int count = compileFormula(text.c_str(), program);
    if (count < 0) return {false, {}};
    return {true, std::vector<FormulaNode>(program.begin(), program.begin() + count)};
}

inline std::uint32_t bitsOf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace quivera::test

#pragma once
// The three fixed tables of the formula language. The index of an entry in its table
// is the code of the node that stands for it.

#include <array>
#include <cstdint>
#include <string_view>

namespace quivera {

enum VariableCode : std::uint8_t { VariableX = 0, VariableY = 1 };

enum OperatorCode : std::uint8_t {
    OperatorPlus = 0,
    OperatorMinus = 1,
    OperatorTimes = 2,
    OperatorDivide = 3,
    OperatorPower = 4,
};

enum FunctionCode : std::uint8_t {
    FunctionExp = 0,
    FunctionSin = 1,
    FunctionCos = 2,
    FunctionTg = 3,
    FunctionArctg = 4,
    FunctionLn = 5,
    FunctionAbs = 6,
};

struct OperatorEntry {
    std::string_view symbol;
    int precedence;  // higher binds tighter; "/" ranks with "^", above "*"
};

inline constexpr std::array<std::string_view, 2> kVariableNames = {"x", "y"};

inline constexpr std::array<OperatorEntry, 5> kOperators = {{
    {"+", 1},
    {"-", 1},
    {"*", 2},
    {"/", 3},
    {"^", 3},
}};

inline constexpr std::array<std::string_view, 7> kFunctionNames = {"exp",   "sin", "cos", "tg",
                                                                   "arctg", "ln",  "abs"};

}  // namespace quivera

#pragma once
// Running a program for one pair of variable values, in single precision: each
// operation is computed in double and rounded to single precision before it is used
// again (formula_operations.h). There are no domain checks: 1/0 is an infinity, ln of
// a negative number NaN, and both are ordinary results.

#include <cstdint>

#include "quivera/formula/formula_node.h"

namespace quivera {

// The greatest number of values a program holds on its stack while it runs, or -1
// when it cannot run: count outside 1..kProgramCapacity, an operator with fewer than
// two values, a function with none, a code or kind outside the tables, or other than
// exactly one value left at the end. Whether a program runs depends only on its shape,
// never on x and y.
int programStackDepth(const FormulaNode* nodes, std::int16_t count);

// Runs nodes[0..count) at variables and writes the one value left to result. Returns
// false, leaving result untouched, when the program cannot run.
bool evaluateFormula(const FormulaProgram& nodes, const FormulaVariables& variables,
                     std::int16_t count, float& result);

}  // namespace quivera

/*
 * Runs a postfix program for one x and y in two passes over the same nodes. The first only counts
 * how many values would be on the stack, and refuses malformed programs. The second does the
 * arithmetic without tests of its own, so it relies on the first having passed.
 */
#include "quivera/formula/evaluate_formula.h"

#include <array>

#include "quivera/formula/formula_operations.h"
#include "quivera/formula/formula_vocabulary.h"

namespace quivera {

int programStackDepth(const FormulaNode* nodes, std::int16_t count) {
    if (count <= 0 || count > kProgramCapacity) return -1;
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < count; ++i) {
        const FormulaNode& node = nodes[i];
        switch (node.kind) {
            case Number:
                ++depth;
                break;
            case Variable:
                if (node.code >= kVariableNames.size()) return -1;
                ++depth;
                break;
            case Operator:
                // An operator turns two values into one. The program x 1 + goes through depths 1,
                // 2, 1 and yields 2, while x * stops here at depth 1.
                if (node.code >= kOperators.size() || depth < 2) return -1;
                --depth;
                break;
            case Function:
                if (node.code >= kFunctionNames.size() || depth < 1) return -1;
                break;
            default:
                return -1;
        }
        if (depth > deepest) deepest = depth;
    }
    return depth == 1 ? deepest : -1;
}

bool evaluateFormula(const FormulaProgram& nodes, const FormulaVariables& variables,
                     std::int16_t count, float& result) {
    if (programStackDepth(nodes.data(), count) < 0) return false;
    // A checked program never holds more values than it has nodes.
    std::array<float, kProgramCapacity> stack;
    int top = 0;  // number of values on the stack
    for (int i = 0; i < count; ++i) {
        const FormulaNode& node = nodes[static_cast<std::size_t>(i)];
        switch (node.kind) {
            case Number:
                stack[top++] = node.value;
                break;
            case Variable:
                stack[top++] = variables[node.code];
                break;
            case Operator:
                // The right operand is on top. For x y - at x = 5, y = 3, top drops to 1, stack[0]
                // is 5, stack[1] is 3, and 2 overwrites the 5.
                --top;
                stack[top - 1] = applyOperator(node.code, stack[top - 1], stack[top]);
                break;
            default:
                stack[top - 1] = applyFunction(node.code, stack[top - 1]);
                break;
        }
    }
    result = stack[0];
    return true;
}

}  // namespace quivera

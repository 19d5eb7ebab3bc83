#include "quivera/formula/formula_row_evaluator.h"

#include <algorithm>
#include <new>

#include "quivera/formula/evaluate_formula.h"
#include "quivera/formula/formula_operations.h"
#include "quivera/formula/formula_vocabulary.h"

namespace quivera {
namespace {

using Slot = FormulaRowEvaluator::Slot;

// left = left op right; an array result goes to buffer, which may be left's own array.
template <float (*Op)(float, float)>
void binary(Slot& left, const Slot& right, float* buffer, int width) {
  if (left.uniform && right.uniform) {
    left.scalar = Op(left.scalar, right.scalar);
    return;
  }
  if (left.uniform) {
    const float a = left.scalar;
    const float* b = right.values;
    for (int k = 0; k < width; ++k) buffer[k] = Op(a, b[k]);
  } else if (right.uniform) {
    const float* a = left.values;
    const float b = right.scalar;
    for (int k = 0; k < width; ++k) buffer[k] = Op(a[k], b);
  } else {
    const float* a = left.values;
    const float* b = right.values;
    for (int k = 0; k < width; ++k) buffer[k] = Op(a[k], b[k]);
  }
  left = {buffer, 0.0f, false};
}

template <float (*F)(float)>
void unary(Slot& slot, float* buffer, int width) {
  if (slot.uniform) {
    slot.scalar = F(slot.scalar);
    return;
  }
  const float* a = slot.values;
  for (int k = 0; k < width; ++k) buffer[k] = F(a[k]);
  slot = {buffer, 0.0f, false};
}

void applyOperatorTo(std::uint8_t code, Slot& left, const Slot& right, float* buffer, int width) {
  switch (code) {
    case OperatorPlus: return binary<addValues>(left, right, buffer, width);
    case OperatorMinus: return binary<subtractValues>(left, right, buffer, width);
    case OperatorTimes: return binary<multiplyValues>(left, right, buffer, width);
    case OperatorDivide: return binary<divideValues>(left, right, buffer, width);
    default: return binary<powerValues>(left, right, buffer, width);
  }
}

void applyFunctionTo(std::uint8_t code, Slot& slot, float* buffer, int width) {
  switch (code) {
    case FunctionExp: return unary<expValue>(slot, buffer, width);
    case FunctionSin: return unary<sinValue>(slot, buffer, width);
    case FunctionCos: return unary<cosValue>(slot, buffer, width);
    case FunctionTg: return unary<tgValue>(slot, buffer, width);
    case FunctionArctg: return unary<arctgValue>(slot, buffer, width);
    case FunctionLn: return unary<lnValue>(slot, buffer, width);
    default: return unary<absValue>(slot, buffer, width);
  }
}

}  // namespace

FormulaRowEvaluator::FormulaRowEvaluator() : scratch_(new (std::nothrow) float[kScratchValues]) {}

bool FormulaRowEvaluator::evaluateRow(const FormulaProgram& nodes, std::int16_t count, const float* xs,
                                      float y, float* out, int n) {
  const int depth = programStackDepth(nodes.data(), count);
  if (depth < 0 || !ready()) return false;
  // Every stack level needs one block of scratch.
  const int block = std::max(1, std::min({n, kBlockPoints, kScratchValues / depth}));
  for (int start = 0; start < n; start += block) {
    runBlock(nodes, count, xs + start, y, out + start, std::min(block, n - start), block);
  }
  return true;
}

void FormulaRowEvaluator::runBlock(const FormulaProgram& nodes, int count, const float* xs, float y,
                                   float* out, int width, int stride) {
  int top = 0;  // number of stack levels in use
  for (int i = 0; i < count; ++i) {
    const FormulaNode& node = nodes[static_cast<std::size_t>(i)];
    switch (node.kind) {
      case Number:
        slots_[top++] = {nullptr, node.value, true};
        break;
      case Variable:
        slots_[top++] = node.code == VariableX ? Slot{xs, 0.0f, false} : Slot{nullptr, y, true};
        break;
      case Operator:
        --top;
        applyOperatorTo(node.code, slots_[top - 1], slots_[top], scratch_.get() + (top - 1) * stride, width);
        break;
      default:
        applyFunctionTo(node.code, slots_[top - 1], scratch_.get() + (top - 1) * stride, width);
        break;
    }
  }
  const Slot& result = slots_[0];
  if (result.uniform) {
    std::fill(out, out + width, result.scalar);
  } else {
    std::copy(result.values, result.values + width, out);
  }
}

}  // namespace quivera

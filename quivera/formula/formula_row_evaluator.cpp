/*
 * Runs one or two postfix programs over a row of points that share y. A prepare call merges the
 * programs into a list of distinct steps, marks those that do not depend on x, and hands out
 * scratch arrays and a block size. The row evaluation then walks the row block by block, filling
 * one slot per step in plan order and copying the result slots to the callers' arrays. The plan
 * holds all state between these calls, so a row can be run only after a successful prepare, and
 * the same plan then serves any number of rows.
 */
#include "quivera/formula/formula_row_evaluator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "quivera/formula/evaluate_formula.h"
#include "quivera/formula/formula_operations.h"
#include "quivera/formula/formula_vocabulary.h"
#include "quivera/formula/rounded_functions.h"

namespace quivera {
namespace {

using Slot = FormulaRowEvaluator::Slot;
using Step = FormulaRowEvaluator::Step;

// Larger than any step index (the plan holds at most 2048 steps), so the test lastUse == k in
// assignBuffers can never release a result's array.
constexpr std::int16_t kNever = 0x7FFF;  // lastUse of a program's result: kept to the end

// The result of left op right; an array result goes to buffer, which may be one of the
// operands' own arrays (each point reads its operands before its result is written).
template <float (*Op)(float, float)>
Slot binary(const Slot& left, const Slot& right, float* buffer, int width) {
    // Two uniform operands give a uniform result and leave buffer unwritten. This matches the
    // uniform flag addStep computes, by which such a step is given no array.
    if (left.uniform && right.uniform) return {nullptr, Op(left.scalar, right.scalar), true};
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
    return {buffer, 0.0f, false};
}

// Applies F point by point, or once when the operand is uniform. Each point is read before it is
// written, so buffer may be the operand's own array.
template <float (*F)(float)>
Slot unary(const Slot& operand, float* buffer, int width) {
    if (operand.uniform) return {nullptr, F(operand.scalar), true};
    const float* a = operand.values;
    for (int k = 0; k < width; ++k) buffer[k] = F(a[k]);
    return {buffer, 0.0f, false};
}

// The same as unary<F> for a function with an array version (rounded_functions.h).
template <float (*F)(float), void (*Values)(const float*, float*, int)>
Slot unaryValues(const Slot& operand, float* buffer, int width) {
    if (operand.uniform) return {nullptr, F(operand.scalar), true};
    Values(operand.values, buffer, width);
    return {buffer, 0.0f, false};
}

// The switch runs once per step and block, not once per point, because the function is fixed in
// the template. Codes must pair with the same functions as in applyOperator, or rows and single
// points would give different bits.
Slot applyOperatorTo(std::uint8_t code, const Slot& left, const Slot& right, float* buffer,
                     int width) {
    switch (code) {
        case OperatorPlus:
            return binary<addValues>(left, right, buffer, width);
        case OperatorMinus:
            return binary<subtractValues>(left, right, buffer, width);
        case OperatorTimes:
            return binary<multiplyValues>(left, right, buffer, width);
        case OperatorDivide:
            return binary<divideValues>(left, right, buffer, width);
        default:
            return binary<powerValues>(left, right, buffer, width);
    }
}

// Sine, cosine and arc tangent have array versions; a uniform operand still goes through the
// scalar function, so both must agree bit for bit.
Slot applyFunctionTo(std::uint8_t code, const Slot& operand, float* buffer, int width) {
    switch (code) {
        case FunctionExp:
            return unary<expValue>(operand, buffer, width);
        case FunctionSin:
            return unaryValues<sinValue, sinValues>(operand, buffer, width);
        case FunctionCos:
            return unaryValues<cosValue, cosValues>(operand, buffer, width);
        case FunctionTg:
            return unary<tgValue>(operand, buffer, width);
        case FunctionArctg:
            return unaryValues<arctgValue, arctgValues>(operand, buffer, width);
        case FunctionLn:
            return unary<lnValue>(operand, buffer, width);
        default:
            return unary<absValue>(operand, buffer, width);
    }
}

// Compares the computation alone, not uniform, buffer or lastUse, which are filled in later.
// Constants are compared by their bits: 0 and -0 stay apart, since dividing by them differs, and a
// NaN matches itself. Operands are compared by position, so x+y and y+x remain two steps.
bool sameStep(const Step& a, const Step& b) {
    return a.kind == b.kind && a.code == b.code &&
           std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.left == b.left &&
           a.right == b.right;
}

}  // namespace

// A failed allocation leaves a null pointer instead of throwing; ready() then reports it and
// prepare refuses.
FormulaRowEvaluator::FormulaRowEvaluator()
    : scratch_(new (std::nothrow) float[kScratchValues]), plan_(new (std::nothrow) Plan) {}

// Returns the index of an equal step already in the plan, or appends this one. Since operands are
// merged first, equal subexpressions have equal operand indexes, and comparing single steps is
// enough to find whole shared subtrees.
int FormulaRowEvaluator::addStep(Step step) {
    Plan& plan = *plan_;
    for (int k = 0; k < plan.stepCount; ++k) {
        if (sameStep(plan.steps[static_cast<std::size_t>(k)], step)) return k;
    }
    step.uniform = step.kind == Number || (step.kind == Variable && step.code != VariableX);
    // An operator or function is uniform exactly when all its operands are; they stand earlier in
    // the plan, so their flags are final.
    if (step.left >= 0) step.uniform = plan.steps[static_cast<std::size_t>(step.left)].uniform;
    if (step.right >= 0)
        step.uniform = step.uniform && plan.steps[static_cast<std::size_t>(step.right)].uniform;
    plan.steps[static_cast<std::size_t>(plan.stepCount)] = step;
    return plan.stepCount++;
}

bool FormulaRowEvaluator::prepare(std::span<const ProgramRef> programs) {
    if (!ready() || programs.size() > static_cast<std::size_t>(kMaxPrograms)) return false;
    // All programs are checked before the plan is touched, so a refusal leaves an earlier plan
    // unchanged.
    for (const ProgramRef& program : programs) {
        if (program.nodes == nullptr || programStackDepth(program.nodes->data(), program.count) < 0)
            return false;
    }
    Plan& plan = *plan_;
    plan.stepCount = 0;
    plan.programCount = static_cast<int>(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        int top = 0;
        for (int i = 0; i < programs[p].count; ++i) {
            const FormulaNode& node = (*programs[p].nodes)[static_cast<std::size_t>(i)];
            // The value of a node that is no constant is set to 0, so that a stray value cannot
            // keep equal steps apart.
            Step step{node.kind, node.code, node.kind == Number ? node.value : 0.0f, -1, -1, false,
                      -1,        -1};
            if (node.kind == Operator) {
                // In postfix order the right operand was pushed last and comes off first: for x 2
                // - the top is 2, and x becomes left.
                step.right = plan.stack[static_cast<std::size_t>(--top)];
                step.left = plan.stack[static_cast<std::size_t>(--top)];
            } else if (node.kind == Function) {
                step.left = plan.stack[static_cast<std::size_t>(--top)];
            }
            plan.stack[static_cast<std::size_t>(top++)] = static_cast<std::int16_t>(addStep(step));
        }
        plan.outputs[p] = plan.stack[0];
    }
    assignBuffers();
    return true;
}

// Gives every step that makes an array a scratch array, reusing the array of a value
// once its last reader has run; the fewer arrays, the longer the blocks.
void FormulaRowEvaluator::assignBuffers() {
    Plan& plan = *plan_;
    // Steps are visited in rising order, so the last write leaves the highest reader. The results
    // are marked afterwards, because a result may also be an operand of a later step.
    for (int k = 0; k < plan.stepCount; ++k) {
        Step& step = plan.steps[static_cast<std::size_t>(k)];
        for (const std::int16_t operand : {step.left, step.right}) {
            if (operand >= 0)
                plan.steps[static_cast<std::size_t>(operand)].lastUse =
                    static_cast<std::int16_t>(k);
        }
    }
    for (int p = 0; p < plan.programCount; ++p)
        plan.steps[static_cast<std::size_t>(plan.outputs[p])].lastUse = kNever;

    std::array<std::int16_t, kMaxPlanSteps> freeBuffers;
    int freeCount = 0;
    int bufferCount = 0;
    // Operands are released before the step takes its array, so a result can overwrite an operand
    // read for the last time. For sin(x)*cos(x)+x, sine and cosine take arrays 0 and 1, the
    // product reuses 1 and so does the sum: two arrays in all.
    for (int k = 0; k < plan.stepCount; ++k) {
        Step& step = plan.steps[static_cast<std::size_t>(k)];
        const bool makesArray = !step.uniform && step.kind != Variable;
        // An operand read twice (x*x) is released once.
        for (const std::int16_t operand :
             {step.left, step.right == step.left ? std::int16_t{-1} : step.right}) {
            if (operand < 0) continue;
            Step& source = plan.steps[static_cast<std::size_t>(operand)];
            // Uniform values and x itself have buffer -1 and are never released, so the caller's
            // xs is never written to.
            if (source.buffer >= 0 && source.lastUse == k)
                freeBuffers[static_cast<std::size_t>(freeCount++)] = source.buffer;
        }
        if (!makesArray) continue;
        step.buffer = freeCount > 0 ? freeBuffers[static_cast<std::size_t>(--freeCount)]
                                    : static_cast<std::int16_t>(bufferCount++);
    }
    // With up to 64 arrays a block has the full 1024 points; with 100 it has 65536 / 100 = 655,
    // and 100 * 655 = 65500 values still fit the scratch space.
    plan.block = std::max(1, std::min(kBlockPoints, kScratchValues / std::max(1, bufferCount)));
}

void FormulaRowEvaluator::runBlock(const float* xs, float y, int width) {
    Plan& plan = *plan_;
    for (int k = 0; k < plan.stepCount; ++k) {
        const Step& step = plan.steps[static_cast<std::size_t>(k)];
        Slot& slot = plan.slots[static_cast<std::size_t>(k)];
        float* buffer = scratch_.get() + static_cast<std::ptrdiff_t>(step.buffer) * plan.block;
        switch (step.kind) {
            case Number:
                slot = {nullptr, step.value, true};
                break;
            case Variable:
                // The slot for x points straight into the caller's row, without a copy.
                slot = step.code == VariableX ? Slot{xs, 0.0f, false} : Slot{nullptr, y, true};
                break;
            case Operator:
                slot = applyOperatorTo(step.code, plan.slots[static_cast<std::size_t>(step.left)],
                                       plan.slots[static_cast<std::size_t>(step.right)], buffer,
                                       width);
                break;
            default:
                slot = applyFunctionTo(step.code, plan.slots[static_cast<std::size_t>(step.left)],
                                       buffer, width);
                break;
        }
    }
}

// Needs a successful prepare, which is not checked here. With n = 2500 and blocks of 1024 the
// widths are 1024, 1024 and 452. Results are copied out after each block, because the next one
// overwrites the scratch arrays.
void FormulaRowEvaluator::evaluateRow(const float* xs, float y, float* const* outs, int n) {
    const Plan& plan = *plan_;
    for (int start = 0; start < n; start += plan.block) {
        const int width = std::min(plan.block, n - start);
        runBlock(xs + start, y, width);
        for (int p = 0; p < plan.programCount; ++p) {
            const Slot& result = plan.slots[static_cast<std::size_t>(plan.outputs[p])];
            float* out = outs[p] + start;
            if (result.uniform) {
                std::fill(out, out + width, result.scalar);
            } else {
                std::copy(result.values, result.values + width, out);
            }
        }
    }
}

// Replaces whatever plan was prepared before, so programs prepared together must be prepared again
// after this call.
bool FormulaRowEvaluator::evaluateRow(const FormulaProgram& nodes, std::int16_t count,
                                      const float* xs, float y, float* out, int n) {
    const ProgramRef program{&nodes, count};
    if (!prepare(std::span<const ProgramRef>(&program, 1))) return false;
    float* outs[] = {out};
    evaluateRow(xs, y, outs, n);
    return true;
}

}  // namespace quivera

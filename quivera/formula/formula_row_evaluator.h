#pragma once
// Running programs over many points at once: the points of a grid row share y and
// differ in x. The programs are first merged into one plan in which every distinct
// computation appears once (the two default formulas share the arc tangent of
// (y - 0.5) / (x - 0.51), for instance). The plan is then run once per block of
// points, each step working on the whole block in a tight loop; a value that is the
// same for every point (a constant, y, or anything computed from those alone) is
// kept as one number and computed once. The results are bit for bit those of
// evaluateFormula at every point, because both use the same node arithmetic
// (formula_operations.h) on the same operands.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "quivera/formula/formula_node.h"

namespace quivera {

class FormulaRowEvaluator {
public:
    // Points per pass over the plan: a whole row of up to this many points.
    static constexpr int kBlockPoints = 1024;
    // Room for the working arrays of one block.
    static constexpr int kScratchValues = 64 * 1024;
    // Programs run together.
    static constexpr int kMaxPrograms = 2;
    static constexpr int kMaxPlanSteps = kMaxPrograms * kProgramCapacity;

    struct ProgramRef {
        const FormulaProgram* nodes;
        std::int16_t count;
    };

    // Allocates the scratch space and the plan; check ready() before use.
    FormulaRowEvaluator();

    bool ready() const { return scratch_ != nullptr && plan_ != nullptr; }

    // Prepares to run up to kMaxPrograms programs together. False, with nothing
    // prepared, when one of them cannot run (programStackDepth) or there are too many.
    bool prepare(std::span<const ProgramRef> programs);

    // Points per pass over the prepared plan: fewer when the plan needs many arrays.
    int blockPoints() const { return plan_->block; }

    // outs[p][k] = prepared program p at (xs[k], y) for k in 0..n.
    void evaluateRow(const float* xs, float y, float* const* outs, int n);

    // One program on its own: prepare it and run it over one row. False, with out
    // untouched, when it cannot run or the evaluator is not ready.
    bool evaluateRow(const FormulaProgram& nodes, std::int16_t count, const float* xs, float y,
                     float* out, int n);

    // One working value: a number shared by every point, or an array of them.
    struct Slot {
        const float* values;
        float scalar;
        bool uniform;
    };

    // One distinct computation of the plan; operands come earlier in the plan.
    struct Step {
        std::uint8_t kind;
        std::uint8_t code;
        float value;        // the constant of a Number
        std::int16_t left;  // operand steps (-1: none)
        std::int16_t right;
        bool uniform;          // depends on no x
        std::int16_t buffer;   // scratch array for the step's values (-1: none needed)
        std::int16_t lastUse;  // last step that reads it
    };

private:
    struct Plan {
        std::array<Step, kMaxPlanSteps> steps;
        std::array<Slot, kMaxPlanSteps> slots;
        std::array<std::int16_t, kProgramCapacity> stack;
        int stepCount = 0;
        int programCount = 0;
        std::array<std::int16_t, kMaxPrograms> outputs{};
        int block = 1;  // points per pass
    };

    int addStep(Step step);
    void assignBuffers();
    void runBlock(const float* xs, float y, int width);

    std::unique_ptr<float[]> scratch_;
    std::unique_ptr<Plan> plan_;
};

}  // namespace quivera

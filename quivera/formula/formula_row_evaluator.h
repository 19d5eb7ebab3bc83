#pragma once
// Running one program over many points at once: the points of a grid row share y and
// differ in x. The program is read once per block of points, and each node works on
// the whole block, so the cost of reading the program is spread over the block and
// the arithmetic runs in tight loops. A value that is the same for every point of the
// block (a constant, y, or anything computed from those alone) is kept as one number
// and computed once. The results are bit for bit those of evaluateFormula at every
// point, because both use the same node arithmetic (formula_operations.h).

#include <array>
#include <cstdint>
#include <memory>

#include "quivera/formula/formula_node.h"

namespace quivera {

class FormulaRowEvaluator {
 public:
  // Points evaluated per pass over the program: a whole row of up to this many points.
  static constexpr int kBlockPoints = 1024;
  // Room for the working values of all stack levels of one block.
  static constexpr int kScratchValues = 64 * 1024;

  // Allocates the scratch space (256 KiB); check ready() before use.
  FormulaRowEvaluator();

  bool ready() const { return scratch_ != nullptr; }

  // out[k] = the program at (xs[k], y) for k in 0..n. False, with out untouched, when
  // the program cannot run (programStackDepth) or the evaluator is not ready.
  bool evaluateRow(const FormulaProgram& nodes, std::int16_t count, const float* xs, float y, float* out,
                   int n);

  // One stack level: either one value shared by every point or an array of them.
  struct Slot {
    const float* values;
    float scalar;
    bool uniform;
  };

 private:
  void runBlock(const FormulaProgram& nodes, int count, const float* xs, float y, float* out, int width,
                int stride);

  std::unique_ptr<float[]> scratch_;
  std::array<Slot, kProgramCapacity> slots_;
};

}  // namespace quivera

// Feeds arbitrary text to Quivera's formula translator. The input is up to two formulas,
// the first line and the rest. A formula that translates must either run or be refused
// the same way by both evaluators; one that runs is evaluated at a few awkward points by
// evaluateFormula and by the row evaluator, alone and together with the second formula,
// and the results must agree bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "quivera/formula/compile_formula.h"
#include "quivera/formula/evaluate_formula.h"
#include "quivera/formula/formula_node.h"
#include "quivera/formula/formula_row_evaluator.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Points where the operations are at their edges: zeros of both signs, the default
// formulas' pole at x = 0.51, infinities, NaN, the smallest and largest floats.
constexpr float kXs[] = {0.0f,   -0.0f,  1.0f,  -1.0f, 0.5f,    0.51f,      -2.5f,
                         3.0f,   1e-30f, 1e30f, 3e38f, kInf,    -kInf,      kNaN,
                         1e-45f, 0.25f,  88.7f, 89.0f, -104.0f, 1.5707964f, 3.1415927f};
constexpr float kYs[] = {0.0f, -0.0f, 0.5f, 2.0f, -kInf, kNaN, 1e-45f};
constexpr int kXCount = static_cast<int>(sizeof kXs / sizeof kXs[0]);
constexpr int kLongRow = quivera::FormulaRowEvaluator::kBlockPoints + 77;

std::uint32_t bitsOf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

void expectSame(float row, float point, const char* what, float x, float y) {
    if (bitsOf(row) == bitsOf(point)) return;
    std::fprintf(stderr, "%s at (%a, %a): row %a, point %a\n", what, static_cast<double>(x),
                 static_cast<double>(y), static_cast<double>(row), static_cast<double>(point));
    std::abort();
}

struct Compiled {
    quivera::FormulaProgram program{};
    std::int16_t count = -1;
    bool runs = false;
};

void compile(const std::string& text, bool traced, Compiled& out) {
    std::ostringstream trace;
    out.count = quivera::compileFormula(text.c_str(), out.program, traced ? &trace : nullptr);
    if (out.count < -1 || out.count > quivera::kProgramCapacity) std::abort();
    if (out.count < 0) return;
    float value = 0.0f;
    out.runs = quivera::evaluateFormula(out.program, {0.0f, 0.0f}, out.count, value);
    // Whether a program runs depends on its shape alone.
    if (out.runs != (quivera::programStackDepth(out.program.data(), out.count) >= 0)) std::abort();
}

void checkAlone(const Compiled& f, quivera::FormulaRowEvaluator& evaluator) {
    float row[kXCount];
    for (const float y : kYs) {
        if (evaluator.evaluateRow(f.program, f.count, kXs, y, row, kXCount) != f.runs) std::abort();
        if (!f.runs) continue;
        for (int k = 0; k < kXCount; ++k) {
            float point = 0.0f;
            if (!quivera::evaluateFormula(f.program, {kXs[k], y}, f.count, point)) std::abort();
            expectSame(row[k], point, "alone", kXs[k], y);
        }
    }
}

// A row longer than one block (blocks are shorter still for programs with many live
// values): the seams between blocks must not show.
void checkLongRow(const Compiled& f, quivera::FormulaRowEvaluator& evaluator) {
    static float xs[kLongRow];
    static float row[kLongRow];
    for (int k = 0; k < kLongRow; ++k) xs[k] = kXs[k % kXCount] + static_cast<float>(k / kXCount);
    const float y = 0.75f;
    if (!evaluator.evaluateRow(f.program, f.count, xs, y, row, kLongRow)) std::abort();
    for (int k = 0; k < kLongRow; ++k) {
        float point = 0.0f;
        if (!quivera::evaluateFormula(f.program, {xs[k], y}, f.count, point)) std::abort();
        expectSame(row[k], point, "long row", xs[k], y);
    }
}

void checkTogether(const Compiled& a, const Compiled& b, quivera::FormulaRowEvaluator& evaluator) {
    const quivera::FormulaRowEvaluator::ProgramRef programs[] = {{&a.program, a.count},
                                                                 {&b.program, b.count}};
    if (!evaluator.prepare(programs)) std::abort();
    float rowA[kXCount];
    float rowB[kXCount];
    float* outs[] = {rowA, rowB};
    for (const float y : kYs) {
        evaluator.evaluateRow(kXs, y, outs, kXCount);
        for (int k = 0; k < kXCount; ++k) {
            float pointA = 0.0f;
            float pointB = 0.0f;
            if (!quivera::evaluateFormula(a.program, {kXs[k], y}, a.count, pointA) ||
                !quivera::evaluateFormula(b.program, {kXs[k], y}, b.count, pointB)) {
                std::abort();
            }
            expectSame(rowA[k], pointA, "first of two", kXs[k], y);
            expectSame(rowB[k], pointB, "second of two", kXs[k], y);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string first = input.substr(0, lineEnd);
    const bool hasSecond = lineEnd != std::string::npos;
    const std::string second = hasSecond ? input.substr(lineEnd + 1) : std::string();

    Compiled a;
    Compiled b;
    compile(first, size % 2 == 1, a);
    if (hasSecond) compile(second, size % 2 == 0, b);

    static quivera::FormulaRowEvaluator evaluator;
    if (!evaluator.ready()) std::abort();
    if (a.count >= 0) checkAlone(a, evaluator);
    // Only now and then, as it costs a thousand point evaluations.
    if (a.runs && a.count <= 64 && size % 8 == 0) checkLongRow(a, evaluator);
    if (b.count >= 0) checkAlone(b, evaluator);
    if (a.runs && b.runs) checkTogether(a, b, evaluator);
    return 0;
}

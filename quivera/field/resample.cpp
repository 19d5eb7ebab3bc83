#include "quivera/field/resample.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <span>
#include <string>

#include "platform/base/parallel.h"
#include "quivera/formula/evaluate_formula.h"
#include "quivera/formula/formula_operations.h"
#include "quivera/formula/rounded_functions.h"

namespace quivera {
namespace {

// vectors, magnitudes, angles and visible of one grid point.
constexpr std::size_t kBytesPerPoint =
    sizeof(VectorSample) + 2 * sizeof(float) + sizeof(std::uint8_t);

// Memory that could be allocated yet not backed (the system promises more than it
// has) would end the program when first written, so a grid larger than all of the
// machine's memory is refused before it is asked for.
std::size_t physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

FieldResult tooLarge(int columns, int rows) {
    char text[96];
    std::snprintf(text, sizeof text, "not enough memory for a grid of %d x %d points", columns,
                  rows);
    return FieldResult::failure(text);
}

// The finite magnitudes' range.
struct MagnitudeRange {
    float lowest = 0.0f;
    float highest = 0.0f;
    bool anyFinite = false;
};

// range widened to take in the finite values among m[0..n), without a branch: a value
// that is not finite counts as +inf for the lowest and -inf for the highest, so it changes
// neither.
MagnitudeRange withFiniteRange(MagnitudeRange range, const float* m, int n) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    float low = range.anyFinite ? range.lowest : kInf;
    float high = range.anyFinite ? range.highest : -kInf;
    for (int j = 0; j < n; ++j) {
        const bool finite = std::fabs(m[j]) <= kMax;
        low = std::min(low, finite ? m[j] : kInf);
        high = std::max(high, finite ? m[j] : -kInf);
    }
    if (low <= high) range = {low, high, true};
    return range;
}

}  // namespace

float magnitudeOf(float vx, float vy) {
    return toSingle(std::sqrt(double{vx} * double{vx} + double{vy} * double{vy}));
}

// A zero vector, of either sign, points along x.
float angleOf(float vx, float vy) {
    if (vx == 0.0f && vy == 0.0f) return 0.0f;
    return toSingle(std::atan2(double{vy}, double{vx}));
}

float sampleX(const VectorField& field, int j) {
    return static_cast<float>((double{field.xMax} - double{field.xMin}) / field.xSteps * j +
                              double{field.xMin});
}

float sampleY(const VectorField& field, int i) {
    return static_cast<float>((double{field.yMax} - double{field.yMin}) / field.ySteps * i +
                              double{field.yMin});
}

FieldResult reserveGrid(const VectorField& field, std::int16_t xSteps, std::int16_t ySteps,
                        GridReservation& reservation, int threads) {
    if (xSteps < 1 || ySteps < 1)
        return FieldResult::failure("a grid needs at least one interval each way");
    const int columns = xSteps + 1;
    const int rows = ySteps + 1;
    if (!gridFits(xSteps, ySteps)) {
        return FieldResult::failure("a grid of " + std::to_string(columns) + " x " +
                                    std::to_string(rows) + " points is too large (at most " +
                                    std::to_string(kMaxGridPoints) + " points)");
    }
    GridReservation fresh;
    fresh.replacesGrid =
        field.vectors.empty() || field.vectors.rows() != rows || field.vectors.columns() != columns;
    if (fresh.replacesGrid) {
        const std::size_t bytes =
            static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * kBytesPerPoint;
        if (bytes > physicalMemoryBytes()) return tooLarge(columns, rows);
        if (!fresh.vectors.allocate(rows, columns) || !fresh.magnitudes.allocate(rows, columns) ||
            !fresh.angles.allocate(rows, columns) || !fresh.visible.allocate(rows, columns)) {
            return tooLarge(columns, rows);
        }
    }
    fresh.evaluator.reset(new (std::nothrow) FormulaRowEvaluator);
    if (!fresh.rows.allocate(3, columns) || fresh.evaluator == nullptr ||
        !fresh.evaluator->ready()) {
        return tooLarge(columns, rows);
    }
    if (base::threadCountFor(threads, static_cast<double>(columns) * rows, kTwoThreadPoints, 2) >=
        2) {
        // A help, not a need: without the memory one thread samples every row.
        fresh.secondEvaluator.reset(new (std::nothrow) FormulaRowEvaluator);
        if (fresh.secondEvaluator == nullptr || !fresh.secondEvaluator->ready() ||
            !fresh.secondRows.allocate(2, columns)) {
            fresh.secondEvaluator.reset();
        }
    }
    reservation = std::move(fresh);
    return FieldResult::success();
}

bool resampleReserved(VectorField& field, GridReservation& reservation, std::int16_t xSteps,
                      std::int16_t ySteps, float xMin, float xMax, float yMin, float yMax,
                      float probability, SampleWatch* watch) {
    const bool fresh = reservation.replacesGrid;
    if (fresh) {
        field.vectors = std::move(reservation.vectors);
        field.magnitudes = std::move(reservation.magnitudes);
        field.angles = std::move(reservation.angles);
        field.visible = std::move(reservation.visible);
        reservation.replacesGrid = false;
    }
    field.xSteps = xSteps;
    field.ySteps = ySteps;
    field.xMin = xMin;
    field.xMax = xMax;
    field.yMin = yMin;
    field.yMax = yMax;

    const int columns = xSteps + 1;
    const int rows = ySteps + 1;
    float* xs = reservation.rows[0];
    float* vx = reservation.rows[1];
    float* vy = reservation.rows[2];
    for (int j = 0; j < columns; ++j) xs[j] = sampleX(field, j);

    // Both formulas run together over each row. Stored programs have all run once; one
    // that cannot run gives no number.
    std::array<FormulaRowEvaluator::ProgramRef, 2> programs;
    std::array<bool, 2> runs{};
    std::size_t running = 0;
    for (int k = 0; k < 2; ++k) {
        const FormulaProgram* program = k == 0 ? &field.xProgram : &field.yProgram;
        const std::int16_t length = k == 0 ? field.xProgramLength : field.yProgramLength;
        runs[k] = programStackDepth(program->data(), length) >= 0;
        if (runs[k]) programs[running++] = {program, length};
    }

    // Probability 1 shows every point without a draw, so the rows' visibility and their
    // magnitude range are found with the rows themselves, on whichever thread samples them.
    const bool allVisible = probability == 1.0f;
    using Range = MagnitudeRange;

    // The vectors, magnitudes and angles of rows [first, last), each row on its own, so the
    // rows may be shared out among threads.
    auto sampleRows = [&](FormulaRowEvaluator& evaluator, float* vx, float* vy, int first, int last,
                          Range& range) {
        std::array<float*, 2> outs;
        std::size_t n = 0;
        for (int k = 0; k < 2; ++k) {
            float* out = k == 0 ? vx : vy;
            if (runs[k]) {
                outs[n++] = out;
            } else {
                std::fill(out, out + columns, std::numeric_limits<float>::quiet_NaN());
            }
        }
        evaluator.prepare(std::span(programs.data(), running));
        for (int i = first; i < last; ++i) {
            if (watch != nullptr && watch->stop.load(std::memory_order_relaxed)) return;
            const float y = sampleY(field, i);
            if (running > 0) evaluator.evaluateRow(xs, y, outs.data(), columns);
            VectorSample* vectors = field.vectors[i];
            float* magnitudes = field.magnitudes[i];
            float* angles = field.angles[i];
            for (int j = 0; j < columns; ++j) {
                vectors[j] = {vx[j], vy[j]};
                magnitudes[j] = magnitudeOf(vx[j], vy[j]);
            }
            // angleOf, with the array version of the arc tangent.
            atan2Values(vy, vx, angles, columns);
            for (int j = 0; j < columns; ++j) {
                angles[j] = ((vx[j] == 0.0f) & (vy[j] == 0.0f)) ? 0.0f : angles[j];
            }
            if (allVisible) {
                std::uint8_t* visible = field.visible[i];
                std::fill(visible, visible + columns, std::uint8_t{1});
                range = withFiniteRange(range, magnitudes, columns);
            }
            if (watch != nullptr) watch->rowsDone.fetch_add(1, std::memory_order_relaxed);
        }
    };
    Range firstRange;
    Range secondRange;
    if (reservation.secondEvaluator != nullptr && rows >= 2) {
        // The upper half of the rows on a second thread, with its own evaluator and rows.
        const int firstEnd = rows / 2;
        base::runTasks(2, 2, [&](int half, int) {
            if (half == 0) {
                sampleRows(*reservation.evaluator, vx, vy, 0, firstEnd, firstRange);
            } else {
                sampleRows(*reservation.secondEvaluator, reservation.secondRows[0],
                           reservation.secondRows[1], firstEnd, rows, secondRange);
            }
        });
    } else {
        sampleRows(*reservation.evaluator, vx, vy, 0, rows, firstRange);
    }
    if (watch != nullptr && watch->stop.load()) return false;

    // Otherwise a new grid or a new probability draws a new subset, one draw per point in
    // row order; any other change keeps the subset on screen.
    const bool redraw = fresh || probability != field.probability;
    // Every finite magnitude when all are visible: the lowest and highest of the two halves.
    float lowest = firstRange.lowest;
    float highest = firstRange.highest;
    bool anyFinite = firstRange.anyFinite;
    if (secondRange.anyFinite) {
        lowest = anyFinite ? std::min(lowest, secondRange.lowest) : secondRange.lowest;
        highest = anyFinite ? std::max(highest, secondRange.highest) : secondRange.highest;
        anyFinite = true;
    }

    for (int i = 0; i < rows && !allVisible; ++i) {
        const float* magnitudes = field.magnitudes[i];
        std::uint8_t* visible = field.visible[i];
        if (redraw) {
            for (int j = 0; j < columns; ++j) {
                const int r = field.random->next();
                visible[j] = double{probability} > (r % 10000) * 0.0001 ? 1 : 0;
            }
        }

        // The range starts at row 0, column 0 whether that point is visible or not, and
        // takes in every visible point. Only finite magnitudes count: a NaN or an infinity
        // would make every band depend on where it falls.
        if (i == 0 && std::isfinite(magnitudes[0])) {
            lowest = highest = magnitudes[0];
            anyFinite = true;
        }
        for (int j = 0; j < columns; ++j) {
            const float m = magnitudes[j];
            if (visible[j] == 0 || !std::isfinite(m)) continue;
            if (!anyFinite) {
                lowest = highest = m;
                anyFinite = true;
            }
            if (m < lowest) lowest = m;
            if (m > highest) highest = m;
        }
    }

    field.samplePoint = {xs[columns - 1], sampleY(field, rows - 1)};
    field.probability = probability;
    field.minMagnitude = lowest;
    field.maxMagnitude = highest;
    field.hasFiniteMagnitude = anyFinite;
    return true;
}

FieldResult resample(VectorField& field, std::int16_t xSteps, std::int16_t ySteps, float xMin,
                     float xMax, float yMin, float yMax, float probability, int threads) {
    GridReservation reservation;
    FieldResult reserved = reserveGrid(field, xSteps, ySteps, reservation, threads);
    if (!reserved) return reserved;
    resampleReserved(field, reservation, xSteps, ySteps, xMin, xMax, yMin, yMax, probability);
    return FieldResult::success();
}

}  // namespace quivera

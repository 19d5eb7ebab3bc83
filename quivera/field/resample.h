#pragma once
// Sampling both formulas over the grid: vectors, magnitudes, angles, visibility and
// the magnitude range of the visible points.
//
// Resampling has two phases so that callers can refuse a grid that does not fit in
// memory before they change anything: reserveGrid allocates whatever the new grid
// needs (and may fail), resampleReserved then fills the field (and cannot fail).

#include <atomic>
#include <cstdint>
#include <memory>

#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"
#include "quivera/formula/formula_row_evaluator.h"

namespace quivera {

// Storage for one resampling, allocated before the field changes.
struct GridReservation {
    bool replacesGrid = false;  // the field's arrays are of another size (or none yet)
    GridArray<VectorSample> vectors;
    GridArray<float> magnitudes;
    GridArray<float> angles;
    GridArray<std::uint8_t> visible;
    GridArray<float> rows;  // x of every column, vx and vy of the row being sampled
    std::unique_ptr<FormulaRowEvaluator> evaluator;
    // For a big grid, what a second thread needs to sample the lower half of the rows; left
    // empty (one thread does all) when the grid is small or the memory cannot be had.
    GridArray<float> secondRows;  // vx and vy of the second thread's row
    std::unique_ptr<FormulaRowEvaluator> secondEvaluator;
};

// Lets another thread follow a sampling and end it early: rowsDone counts the rows
// sampled so far; a sampling that finds stop set ends at its next row.
struct SampleWatch {
    std::atomic<int> rowsDone{0};
    std::atomic<bool> stop{false};
};

// Grids of at least this many points are sampled on two threads unless a count is given.
inline constexpr long kTwoThreadPoints = 40000;

// Allocates what a resampling of field on xSteps x ySteps intervals needs, for sampling
// on `threads` threads (at most two; 0: two for a grid of kTwoThreadPoints points or more
// when there are processors to spare). Refuses counts below 1 and grids that do not fit
// in memory; the field is never changed.
FieldResult reserveGrid(const VectorField& field, std::int16_t xSteps, std::int16_t ySteps,
                        GridReservation& reservation, int threads = 0);

// Stores the grid size, the domain and probability in the field and samples it, with
// the storage of a reservation made for the same counts. With a watch, false when its
// stop ended the sampling early: the field is then half sampled and only fit to be
// thrown away (nothing was drawn from the generator).
bool resampleReserved(VectorField& field, GridReservation& reservation, std::int16_t xSteps,
                      std::int16_t ySteps, float xMin, float xMax, float yMin, float yMax,
                      float probability, SampleWatch* watch = nullptr);

// reserveGrid, then resampleReserved. On failure the field is unchanged.
FieldResult resample(VectorField& field, std::int16_t xSteps, std::int16_t ySteps, float xMin,
                     float xMax, float yMin, float yMax, float probability, int threads = 0);

// The length sqrt(vx^2 + vy^2) and the direction atan2(vy, vx) in radians of one
// vector, each computed in double and rounded once; a zero vector points along x.
float magnitudeOf(float vx, float vy);
float angleOf(float vx, float vy);

// The sample point of column j and row i of the field's grid, each coordinate
// computed in double and rounded once.
float sampleX(const VectorField& field, int j);
float sampleY(const VectorField& field, int i);

}  // namespace quivera

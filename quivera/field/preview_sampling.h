#pragma once
// The dialog's preview of a sampling edit (a formula, the domain, the grid, the
// probability) sampled away from the field, so that a big grid samples on another
// thread while the window goes on: the request (what the field will be sampled with),
// the job (the request and what of the field the sampling reads), the sampling itself
// into a field of its own, and the commit that moves its result into the field.
//
// Only the commit touches the program's field, on the thread that owns it; the
// sampling reads nothing but its job. The committed field equals, bit for bit, what
// previewing the same edits at once would have made of it.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "quivera/field/parameter_preview.h"
#include "quivera/field/resample.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// What a field is sampled with: the grid, the domain, the probability and the formulas
// with their programs.
struct SamplingRequest {
    std::int16_t xSteps = kDefaultXSteps;
    std::int16_t ySteps = kDefaultYSteps;
    float xMin = kDefaultXMin;
    float xMax = kDefaultXMax;
    float yMin = kDefaultYMin;
    float yMax = kDefaultYMax;
    float probability = kDefaultProbability;
    std::string xFormula;
    std::string yFormula;
    FormulaProgram xProgram{};
    FormulaProgram yProgram{};
    std::int16_t xProgramLength = 0;
    std::int16_t yProgramLength = 0;
};

SamplingRequest samplingRequestOf(const VectorField& field);

// Whether previewing the edit samples the field again: the formulas, a, b, c, d, N, M
// and the probability.
bool samplesField(ParameterEdit edit);

// Applies one sampling edit's text to a request by the rules of previewParameter, the
// other values taken from the request: false, with the request unchanged, for an empty
// text, an unacceptable value or an edit that does not sample. trace receives the
// translator's trace of a formula, if given.
bool editSamplingRequest(SamplingRequest& request, ParameterEdit edit, const std::string& text,
                         std::ostream* trace = nullptr);

// The work of sampling a request, in formula nodes run: the grid points times the nodes
// of both programs (at least one each).
long long samplingCost(const SamplingRequest& request);

// A sampling that costs at most this is quick enough to run within one frame.
inline constexpr long long kSampleAtOnceCost = 1'000'000;

// A request with what of the field its sampling reads, copied on the field's thread.
struct SamplingJob {
    SamplingRequest request;
    int baseRows = 0;  // the field's grid as the job was made
    int baseColumns = 0;
    float baseProbability = 0.0f;         // the probability the field's visibility was drawn with
    std::uint32_t baseRandom = 1;         // the generator's state
    GridArray<std::uint8_t> baseVisible;  // the visibility a resampling keeps, when it keeps it
};

SamplingJob samplingJobOf(const VectorField& field, SamplingRequest request);

// A request sampled into a field of its own, with the generator its thinning drew from.
struct SampledField {
    SamplingJob job;  // without its visibility, which the sampled field took
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<VectorField> field;
};

// Samples a job away from the program's field; safe on any thread. Nothing when the
// grid does not fit in memory or watch's stop ended the sampling early.
std::unique_ptr<SampledField> sampleAway(SamplingJob job, SampleWatch& watch);

// Moves a sampling into the field, with the levels for its magnitude range, and moves
// the field's generator on past the draws it took. Should the field have been sampled
// or thinned otherwise since the job was made, its request is sampled here and now
// instead. False, with the field unchanged, when that grid does not fit in memory.
bool commitSampled(VectorField& field, SampledField&& sampled);

}  // namespace quivera

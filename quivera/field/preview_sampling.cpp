/*
 * Turns one typed edit into a changed copy of the field's sampling settings, samples that copy
 * into a separate field and moves the result back. The data runs from samplingRequestOf through
 * editSamplingRequest and samplingJobOf to sampleAway and commitSampled. The first, third and last
 * of these use the real field and belong on its owner's thread, while sampleAway works from the
 * job alone. The grid size, probability and generator state saved in the job serve twice: they
 * start the sampling where the field stood, and they tell the commit whether the field still
 * stands there.
 */
#include "quivera/field/preview_sampling.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"

namespace quivera {
namespace {

// The translation goes into locals first, so a refused formula leaves the request's old program,
// length and text in place; an accepted one replaces all three together, keeping them in step.
bool editFormula(SamplingRequest& request, const std::string& text, bool isX, std::ostream* trace) {
    const std::string& formula = text;
    FormulaProgram program;
    std::int16_t length = 0;
    if (!acceptFormula(formula, program, length, trace)) return false;
    (isX ? request.xProgram : request.yProgram) = program;
    (isX ? request.xProgramLength : request.yProgramLength) = length;
    (isX ? request.xFormula : request.yFormula) = formula;
    return true;
}

// The range is checked on the int before it is narrowed to 16 bits. A text without a leading
// number reads as 0 and is refused here too.
bool editGridCount(std::int16_t& steps, const std::string& text) {
    const int count = readParameterInteger(text);
    if (count < 1 || count > kMaxGridSteps) return false;
    steps = static_cast<std::int16_t>(count);
    return true;
}

// One end of a domain, kept only when the domain stays a domain.
bool editDomainEnd(float& end, float low, float high, float value) {
    // low and high are the domain as it would be after the edit, with value standing for one of
    // them. With a domain of 0 to 1, typing 2 for the lower end tests isDomain(2, 1) and is
    // refused.
    if (!isDomain(low, high)) return false;
    end = value;
    return true;
}

// The sampled quantities of one field moved into another.
void moveSampled(VectorField& to, VectorField& from) {
    // The field's random pointer is left out because the source's generator belongs to the
    // SampledField; commitSampled copies the generator's state instead.
    to.vectors = std::move(from.vectors);
    to.magnitudes = std::move(from.magnitudes);
    to.angles = std::move(from.angles);
    to.visible = std::move(from.visible);
    to.xSteps = from.xSteps;
    to.ySteps = from.ySteps;
    to.xMin = from.xMin;
    to.xMax = from.xMax;
    to.yMin = from.yMin;
    to.yMax = from.yMax;
    to.probability = from.probability;
    to.minMagnitude = from.minMagnitude;
    to.maxMagnitude = from.maxMagnitude;
    to.hasFiniteMagnitude = from.hasFiniteMagnitude;
    to.samplePoint = from.samplePoint;
}

void takeFormulas(VectorField& field, const SamplingRequest& request) {
    field.xFormula = request.xFormula;
    field.yFormula = request.yFormula;
    field.xProgram = request.xProgram;
    field.yProgram = request.yProgram;
    field.xProgramLength = request.xProgramLength;
    field.yProgramLength = request.yProgramLength;
}

}  // namespace

SamplingRequest samplingRequestOf(const VectorField& f) {
    // The values are matched to SamplingRequest's members by position, so this order must follow
    // the declaration. Swapping two of the same type, such as xSteps and ySteps, would still
    // compile.
    return {f.xSteps,   f.ySteps,         f.xMin,          f.xMax,     f.yMin,
            f.yMax,     f.probability,    f.xFormula,      f.yFormula, f.xProgram,
            f.yProgram, f.xProgramLength, f.yProgramLength};
}

// These cases must stay the same as those editSamplingRequest handles; an edit not listed counts
// as one that leaves the samples alone.
bool samplesField(ParameterEdit edit) {
    switch (edit) {
        case ParameterEdit::XFunction:
        case ParameterEdit::YFunction:
        case ParameterEdit::XMin:
        case ParameterEdit::XMax:
        case ParameterEdit::YMin:
        case ParameterEdit::YMax:
        case ParameterEdit::YSteps:
        case ParameterEdit::XSteps:
        case ParameterEdit::Probability:
            return true;
        default:
            return false;
    }
}

bool editSamplingRequest(SamplingRequest& r, ParameterEdit edit, const std::string& text,
                         std::ostream* trace) {
    // Without this test an empty edit would read as 0 and could pass as a domain end or a
    // probability.
    if (text.empty()) return false;
    const float real = readParameterReal(text);
    switch (edit) {
        case ParameterEdit::XFunction:
            return editFormula(r, text, true, trace);
        case ParameterEdit::YFunction:
            return editFormula(r, text, false, trace);
        case ParameterEdit::XMin:
            return editDomainEnd(r.xMin, real, r.xMax, real);
        case ParameterEdit::XMax:
            return editDomainEnd(r.xMax, r.xMin, real, real);
        case ParameterEdit::YMin:
            return editDomainEnd(r.yMin, real, r.yMax, real);
        case ParameterEdit::YMax:
            return editDomainEnd(r.yMax, r.yMin, real, real);
        case ParameterEdit::YSteps:
            return editGridCount(r.ySteps, text);
        case ParameterEdit::XSteps:
            return editGridCount(r.xSteps, text);
        case ParameterEdit::Probability:
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused as well.
            if (!(real >= 0.0f && real <= 1.0f)) return false;
            r.probability = real;
            return true;
        default:
            return false;
    }
}

long long samplingCost(const SamplingRequest& r) {
    // The 1LL widens the product to 64 bits. 3000 by 3000 steps give 3001 * 3001 = 9,006,001
    // points; with programs of 5 and 0 nodes, the empty one counted as 1, the cost is 54,036,006.
    const long long points = (r.xSteps + 1LL) * (r.ySteps + 1LL);
    const long long nodes =
        std::max<long long>(r.xProgramLength, 1) + std::max<long long>(r.yProgramLength, 1);
    return points * nodes;
}

SamplingJob samplingJobOf(const VectorField& field, SamplingRequest request) {
    SamplingJob job;
    job.baseRows = field.vectors.rows();
    job.baseColumns = field.vectors.columns();
    job.baseProbability = field.probability;
    job.baseRandom = field.random->state();
    // A resampling on the same grid with the same probability below 1 keeps the points
    // that show their arrows; every other one draws them anew or shows them all.
    const bool keepsVisibility = request.ySteps + 1 == job.baseRows &&
                                 request.xSteps + 1 == job.baseColumns &&
                                 request.probability == field.probability &&
                                 request.probability != 1.0f && !field.visible.empty();
    // The visibility is copied, not referred to, since the field may change while the job is
    // sampled.
    if (keepsVisibility && job.baseVisible.allocate(job.baseRows, job.baseColumns)) {
        std::memcpy(
            job.baseVisible[0], field.visible[0],
            static_cast<std::size_t>(job.baseRows) * static_cast<std::size_t>(job.baseColumns));
    }
    // Moved only now because the visibility test above still reads the request.
    job.request = std::move(request);
    return job;
}

// The function-level try turns running out of memory in any of these steps, string copies
// included, into the same empty result as a grid that does not fit.
std::unique_ptr<SampledField> sampleAway(SamplingJob job, SampleWatch& watch) try {
    auto sampled = std::make_unique<SampledField>();
    sampled->random = std::make_unique<RandomSource>(job.baseRandom);
    sampled->field = std::make_unique<VectorField>();
    VectorField& shadow = *sampled->field;
    const SamplingRequest& r = job.request;
    // The pointer stays valid when the SampledField is handed on, as the generator lives on the
    // heap and only its unique_ptr moves.
    shadow.random = sampled->random.get();
    takeFormulas(shadow, r);
    // The shadow starts with the old probability, as the field would; the requested one goes to
    // resampleReserved as an argument.
    shadow.probability = job.baseProbability;
    // On the field's own grid the sampling counts as no new grid, as it would in the
    // field; the visibility it keeps comes with the job.
    const bool sameGrid = r.ySteps + 1 == job.baseRows && r.xSteps + 1 == job.baseColumns;
    if (sameGrid) {
        if (!shadow.vectors.allocate(job.baseRows, job.baseColumns) ||
            !shadow.magnitudes.allocate(job.baseRows, job.baseColumns) ||
            !shadow.angles.allocate(job.baseRows, job.baseColumns)) {
            return nullptr;
        }
        if (!job.baseVisible.empty()) {
            shadow.visible = std::move(job.baseVisible);
        } else if (!shadow.visible.allocate(job.baseRows, job.baseColumns)) {
            return nullptr;
        }
    }
    GridReservation reservation;
    if (!reserveGrid(shadow, r.xSteps, r.ySteps, reservation)) return nullptr;
    if (!resampleReserved(shadow, reservation, r.xSteps, r.ySteps, r.xMin, r.xMax, r.yMin, r.yMax,
                          r.probability, &watch)) {
        return nullptr;
    }
    // r refers into job, so the job may be moved only after the last use of r.
    sampled->job = std::move(job);
    return sampled;
} catch (const std::bad_alloc&) {
    return nullptr;
}

bool commitSampled(VectorField& field, SampledField&& sampled) {
    const SamplingJob& job = sampled.job;
    const SamplingRequest& r = job.request;
    // The generator's state is compared too, since a draw made meanwhile changes it even if grid
    // and probability are the same. Domain and formulas need no comparison: the request replaces
    // them whole.
    const bool baseHolds =
        field.vectors.rows() == job.baseRows && field.vectors.columns() == job.baseColumns &&
        field.probability == job.baseProbability && field.random->state() == job.baseRandom;
    if (baseHolds && sampled.field != nullptr) {
        moveSampled(field, *sampled.field);
        takeFormulas(field, r);
        *field.random = *sampled.random;
    } else {
        GridReservation reservation;
        // Reserving comes before the formulas are taken, so that a failure returns with the
        // field's old formulas still matching its samples.
        if (!reserveGrid(field, r.xSteps, r.ySteps, reservation)) return false;
        takeFormulas(field, r);
        resampleReserved(field, reservation, r.xSteps, r.ySteps, r.xMin, r.xMax, r.yMin, r.yMax,
                         r.probability);
    }
    // Both branches may have changed the magnitude range, so the levels are brought up to date
    // after either.
    updateLevels(field, false);
    return true;
}

}  // namespace quivera

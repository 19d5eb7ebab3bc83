#include "quivera/field/quivera_document.h"

#include <tuple>

#include "quivera/field/field_file.h"
#include "quivera/field/field_setup.h"

namespace quivera {
namespace {

LoadResult loadResultOf(FieldResult&& result) {
    return {result.ok, std::move(result.message), std::move(result.detail)};
}

// Everything a field file keeps of a field: when none of it differs, nothing changed.
auto savedParametersOf(const VectorField& f) {
    return std::tuple(f.xMin, f.xMax, f.yMin, f.yMax, f.xSteps, f.ySteps, f.c0, f.levelCount,
                      f.colors, f.arrowDx, f.arrowDy, f.probability, f.legendFraction, f.xFormula,
                      f.yFormula);
}

}  // namespace

std::string messageBoxText(const LoadResult& result, std::string_view file) {
    std::string text = result.reason + "\n" + std::string(file);
    if (!result.detail.empty()) text += ": " + result.detail;
    return text;
}

std::string commandLineText(const LoadResult& result, std::string_view file) {
    std::string text = std::string(file) + ": " + result.reason;
    if (!result.detail.empty()) text += ": " + result.detail;
    return text;
}

QuiveraDocument::QuiveraDocument(std::ostream* trace, RandomSource& random) : trace_(trace) {
    field_.random = &random;
    // A 30 x 20 grid and the default formulas always fit and always translate.
    (void)initializeField(field_, trace_);
}

void QuiveraDocument::notify(FieldChange change) const {
    if (observer_) observer_(change);
}

LoadResult QuiveraDocument::load(const std::string& path) {
    LoadResult result = loadResultOf(readFieldFile(field_, path.c_str()));
    if (!result.ok) return result;
    modified_ = false;
    notify(FieldChange::Loaded);
    return result;
}

LoadResult QuiveraDocument::newDocument() {
    LoadResult result = loadResultOf(resetField(field_, trace_));
    if (!result.ok) return result;
    modified_ = false;
    notify(FieldChange::Reset);
    return result;
}

FieldResult QuiveraDocument::applyParameters(const ParameterValues& values) {
    const auto before = savedParametersOf(field_);
    FieldResult result = quivera::applyParameters(field_, values, trace_);
    if (result.ok) changedParameters(savedParametersOf(field_) != before);
    return result;
}

bool QuiveraDocument::previewParameter(ParameterEdit edit, const std::string& text) {
    const auto before = savedParametersOf(field_);
    const bool changed = quivera::previewParameter(field_, edit, text, trace_);
    if (changed) changedParameters(savedParametersOf(field_) != before);
    return changed;
}

bool QuiveraDocument::commitSampled(SampledField&& sampled) {
    const auto before = savedParametersOf(field_);
    const bool changed = quivera::commitSampled(field_, std::move(sampled));
    if (changed) changedParameters(savedParametersOf(field_) != before);
    return changed;
}

// The view hears of every change that samples or colours the field again, even one that
// ends where the field started.
void QuiveraDocument::changedParameters(bool changed) {
    if (changed) modified_ = true;
    notify(FieldChange::Parameters);
}

}  // namespace quivera

#include "quivera/field/quivera_document.h"

#include "quivera/field/field_file.h"
#include "quivera/field/field_setup.h"

namespace quivera {
namespace {

LoadResult loadResultOf(FieldResult&& result) {
    return {result.ok, std::move(result.message), std::move(result.detail)};
}

}  // namespace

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
    if (result.ok) notify(FieldChange::Loaded);
    return result;
}

LoadResult QuiveraDocument::newDocument() {
    LoadResult result = loadResultOf(resetField(field_, trace_));
    if (result.ok) notify(FieldChange::Reset);
    return result;
}

FieldResult QuiveraDocument::applyParameters(const ParameterValues& values) {
    FieldResult result = quivera::applyParameters(field_, values, trace_);
    if (result.ok) notify(FieldChange::Parameters);
    return result;
}

}  // namespace quivera

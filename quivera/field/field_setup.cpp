/*
 * Puts the field's parameters back to their defaults and samples it again, for the program's start
 * and for each new document. The two public functions choose only the grid size and leave the rest
 * to restoreDefaults. There the memory for the grid is reserved first, then the parameters are set
 * and the formulas translated, then the field is sampled, and the levels come last because they
 * are cut from the new magnitudes.
 */
#include "quivera/field/field_setup.h"

#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/formula/compile_formula.h"

namespace quivera {
namespace {

FieldResult restoreDefaults(VectorField& field, std::int16_t xSteps, std::int16_t ySteps,
                            std::ostream* trace) {
    GridReservation reservation;
    // This step comes before the first assignment, so a refused reservation returns with the field
    // as it was.
    FieldResult reserved = reserveGrid(field, xSteps, ySteps, reservation);
    if (!reserved) return reserved;

    field.c0 = kDefaultC0;
    field.levelCount = kDefaultLevelCount;
    field.arrowDx = kDefaultArrowDx;
    field.arrowDy = kDefaultArrowDy;
    field.legendFraction = kDefaultLegendFraction;
    field.xFormula = kDefaultXFormula;
    field.yFormula = kDefaultYFormula;
    // The default formulas always translate.
    field.xProgramLength = compileFormula(field.xFormula.c_str(), field.xProgram, trace);
    field.yProgramLength = compileFormula(field.yFormula.c_str(), field.yProgram, trace);
    field.probability = kDefaultProbability;
    field.data = {};
    field.spacing = kDefaultSpacing;
    resampleReserved(field, reservation, xSteps, ySteps, kDefaultXMin, kDefaultXMax, kDefaultYMin,
                     kDefaultYMax, kDefaultProbability);
    // The default level count may differ from the old one, so the colour table is replaced along
    // with the levels.
    updateLevels(field, true);
    return FieldResult::success();
}

}  // namespace

FieldResult initializeField(VectorField& field, std::ostream* trace) {
    return restoreDefaults(field, kDefaultXSteps, kDefaultYSteps, trace);
}

FieldResult resetField(VectorField& field, std::ostream* trace) {
    // A field of data's grid is the data's: a new document starts on the default one.
    if (field.isData()) return restoreDefaults(field, kDefaultXSteps, kDefaultYSteps, trace);
    return restoreDefaults(field, field.xSteps, field.ySteps, trace);
}

}  // namespace quivera

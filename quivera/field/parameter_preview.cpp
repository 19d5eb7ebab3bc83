/*
 * Takes the text of one edit at a time, applies it to the field if it is acceptable alone, and
 * composes the status line and the texts written by the spinners and the trackbar.
 * previewParameter reads the text, checks it against the field's current values and then either
 * sets a plain member or samples again through sampleAgain or previewFormula. Both of those
 * recompute the levels after sampling, since the levels follow the magnitudes. The status
 * functions work on texts alone and do not touch the field.
 */
#include "quivera/field/parameter_preview.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "quivera/field/field_defaults.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"
#include "quivera/field/resample.h"
#include "quivera/formula/formula_diagnosis.h"

namespace quivera {
namespace {

// Both ends count as inside. A NaN fails the comparisons and is refused.
bool within(float value, float low, float high) {
    return value >= low && value <= high;
}

// The field sampled again with one thing changed; the rest as it is.
struct Sampling {
    std::int16_t xSteps;
    std::int16_t ySteps;
    float xMin;
    float xMax;
    float yMin;
    float yMax;
    float probability;
};

// Starts from what the field has now, so a caller changes one member and passes the rest on
// unchanged.
Sampling currentSampling(const VectorField& f) {
    return {f.xSteps, f.ySteps, f.xMin, f.xMax, f.yMin, f.yMax, f.probability};
}

bool sampleAgain(VectorField& field, const Sampling& s) {
    if (!resample(field, s.xSteps, s.ySteps, s.xMin, s.xMax, s.yMin, s.yMax, s.probability))
        return false;  // no memory for the new grid: the field stays as it was
    // New samples bring a new magnitude range, so the levels are cut again; false keeps the
    // present colours, whose number has not changed.
    updateLevels(field, false);
    return true;
}

bool previewFormula(VectorField& field, const std::string& text, bool isX, std::ostream* trace) {
    const std::string& formula = text;
    // The translation goes into locals because acceptFormula writes to them even when it refuses
    // the text; the field's working program must survive a half-typed formula.
    FormulaProgram program;
    std::int16_t length = 0;
    if (!acceptFormula(formula, program, length, trace)) return false;
    GridReservation reservation;
    // Memory is secured before the field is touched, so that text, program and length change
    // together with the samples or not at all.
    if (!reserveGrid(field, field.xSteps, field.ySteps, reservation)) return false;
    (isX ? field.xProgram : field.yProgram) = program;
    (isX ? field.xProgramLength : field.yProgramLength) = length;
    (isX ? field.xFormula : field.yFormula) = formula;
    resampleReserved(field, reservation, field.xSteps, field.ySteps, field.xMin, field.xMax,
                     field.yMin, field.yMax, field.probability);
    updateLevels(field, false);
    return true;
}

// The member pointer selects which of the two counts is replaced, so N and M share one set of
// checks.
bool previewGridCount(VectorField& field, int count, std::int16_t Sampling::*steps) {
    // Has to precede the narrowing to 16 bits: 32768 would no longer be the same number after it.
    if (count < 1 || count > kMaxGridSteps) return false;
    Sampling s = currentSampling(field);
    s.*steps = static_cast<std::int16_t>(count);
    return sampleAgain(field, s);
}

}  // namespace

// The order of the rows matters beyond filling the dialog: parameterStatusText walks them to
// decide which of several faults is shown first. The table is static, so the span stays valid
// after the call.
std::span<const ParameterEditText> parameterEditTexts() {
    using T = ParameterTexts;
    static const ParameterEditText table[] = {
        {ParameterEdit::XFunction, &T::xFunction},
        {ParameterEdit::YFunction, &T::yFunction},
        {ParameterEdit::XMin, &T::xMin},
        {ParameterEdit::XMax, &T::xMax},
        {ParameterEdit::YMin, &T::yMin},
        {ParameterEdit::YMax, &T::yMax},
        {ParameterEdit::YSteps, &T::ySteps},
        {ParameterEdit::XSteps, &T::xSteps},
        {ParameterEdit::LevelCount, &T::levelCount},
        {ParameterEdit::LegendWidth, &T::legendWidth},
        {ParameterEdit::C0, &T::c0},
        {ParameterEdit::ArrowDx, &T::arrowDx},
        {ParameterEdit::ArrowDy, &T::arrowDy},
        {ParameterEdit::Probability, &T::probability},
    };
    return table;
}

std::string formulaStatusText(ParameterEdit edit, const std::string& text) {
    if (edit != ParameterEdit::XFunction && edit != ParameterEdit::YFunction) return {};
    // A refusal takes precedence over warnings, and of several warnings the first alone is
    // returned, since the status line has room for one.
    const FormulaDiagnosis diagnosis = diagnoseFormula(text);
    if (!diagnosis.ok) {
        const std::string described = describeFormulaFault(text, diagnosis);
        return std::string(edit == ParameterEdit::XFunction ? "bad function for X: "
                                                            : "bad function for Y: ") +
               described.substr(0, described.find('\n'));
    }
    return diagnosis.warnings.empty() ? std::string() : diagnosis.warnings.front();
}

namespace {

bool isFormula(ParameterEdit edit) {
    return edit == ParameterEdit::XFunction || edit == ParameterEdit::YFunction;
}

// The name of an edit in the status line, as the messages of OK call it.
const char* editName(ParameterEdit edit) {
    switch (edit) {
        case ParameterEdit::XFunction:
            return "X function";
        case ParameterEdit::YFunction:
            return "Y function";
        case ParameterEdit::XMin:
            return "a";
        case ParameterEdit::XMax:
            return "b";
        case ParameterEdit::YMin:
            return "c";
        case ParameterEdit::YMax:
            return "d";
        case ParameterEdit::YSteps:
            return "N";
        case ParameterEdit::XSteps:
            return "M";
        case ParameterEdit::LevelCount:
            return "n";
        case ParameterEdit::LegendWidth:
            return "Legend width %";
        case ParameterEdit::C0:
            return "C0";
        case ParameterEdit::ArrowDx:
            return "dx";
        case ParameterEdit::ArrowDy:
            return "dy";
        case ParameterEdit::Probability:
            return "Probability";
    }
    return "";
}

std::string editStatusText(ParameterEdit edit, const std::string& text) {
    return isFormula(edit) ? formulaStatusText(edit, text) : numberStatusText(edit, text);
}

}  // namespace

// The edits are grouped by how OK reads them, so 2.5 gets a note in N, where whole numbers are
// read, and none in C0. An edit added to the enumeration would be treated as a real number unless
// it is listed here.
std::string numberStatusText(ParameterEdit edit, const std::string& text) {
    switch (edit) {
        case ParameterEdit::XFunction:
        case ParameterEdit::YFunction:
            return {};
        case ParameterEdit::YSteps:
        case ParameterEdit::XSteps:
        case ParameterEdit::LevelCount:
        case ParameterEdit::LegendWidth:  // OK reads it as an integer
            return integerReadingNote(text);
        default:
            return realReadingNote(text);
    }
}

std::string parameterStatusText(const ParameterTexts& texts, const ParameterTexts& shown,
                                std::optional<ParameterEdit> changed) {
    // One lambda serves both passes below, so the exception for an untouched legend width holds
    // whether or not that edit was the last one changed.
    const auto statusOf = [&](const ParameterEditText& e) {
        if (e.edit == ParameterEdit::LegendWidth && texts.legendWidth == shown.legendWidth)
            return std::string();
        return editStatusText(e.edit, texts.*e.text);
    };
    if (changed) {
        for (const ParameterEditText& e : parameterEditTexts()) {
            if (e.edit != *changed) continue;
            // The edit being typed in comes first and is not named, as its text is what the user
            // is looking at.
            if (std::string status = statusOf(e); !status.empty()) return status;
        }
    }
    for (const ParameterEditText& e : parameterEditTexts()) {
        // Already found to have nothing to say in the first pass.
        if (changed && e.edit == *changed) continue;
        const std::string status = statusOf(e);
        if (status.empty()) continue;
        // A formula's refusal names its function already.
        if (status.rfind("bad function for ", 0) == 0) return status;
        // A formula warning is joined with a comma and a number's note with a colon. The text 0,5
        // in C0, for example, gives "C0: '0,5' is read as 0: use a point for decimals".
        return std::string(editName(e.edit)) + (isFormula(e.edit) ? ", " : ": ") + status;
    }
    return {};
}

bool previewParameter(VectorField& field, ParameterEdit edit, const std::string& text,
                      std::ostream* trace) try {
    // An edit cleared before typing a new value would otherwise be read as 0, and 0 is acceptable
    // for several parameters.
    if (text.empty()) return false;
    const float real = readParameterReal(text);
    Sampling s = currentSampling(field);
    switch (edit) {
        case ParameterEdit::XFunction:
            return previewFormula(field, text, true, trace);
        case ParameterEdit::YFunction:
            return previewFormula(field, text, false, trace);
        case ParameterEdit::XMin:
            s.xMin = real;
            // The new end is held against the other end now in the field, and sampling is not
            // reached if they do not fit. With a domain from 0 to 1, typing 5 for a shows nothing;
            // typing 6 for b first and then 5 for a shows both.
            return isDomain(s.xMin, s.xMax) && sampleAgain(field, s);
        case ParameterEdit::XMax:
            s.xMax = real;
            return isDomain(s.xMin, s.xMax) && sampleAgain(field, s);
        case ParameterEdit::YMin:
            s.yMin = real;
            return isDomain(s.yMin, s.yMax) && sampleAgain(field, s);
        case ParameterEdit::YMax:
            s.yMax = real;
            return isDomain(s.yMin, s.yMax) && sampleAgain(field, s);
        case ParameterEdit::YSteps:
            return previewGridCount(field, readParameterInteger(text), &Sampling::ySteps);
        case ParameterEdit::XSteps:
            return previewGridCount(field, readParameterInteger(text), &Sampling::xSteps);
        case ParameterEdit::LevelCount: {
            const int n = readParameterInteger(text);
            if (n < 0 || n > kMaxLevelCount) return false;
            field.levelCount = static_cast<std::int16_t>(n);
            // The table must hold one colour more than there are levels, so a new count needs new
            // colours too.
            updateLevels(field, true);
            return true;
        }
        case ParameterEdit::LegendWidth:
            if (!within(real, 0.0f, 100.0f)) return false;
            // Converted by the same function that OK uses, so the same percent gives the same
            // fraction in both.
            field.legendFraction = legendFractionOf(real);
            return true;
        case ParameterEdit::C0:
            if (!within(real, 0.5f, 3.0f)) return false;
            field.c0 = real;
            return true;
        case ParameterEdit::ArrowDx:
            if (!within(real, 0.0f, 1.0f)) return false;
            field.arrowDx = real;
            return true;
        case ParameterEdit::ArrowDy:
            if (!within(real, 0.0f, 1.0f)) return false;
            field.arrowDy = real;
            return true;
        case ParameterEdit::Probability:
            if (!within(real, 0.0f, 1.0f)) return false;
            // Goes into the sampling rather than straight into the field, so a failure for lack of
            // memory leaves the old probability in place.
            s.probability = real;
            return sampleAgain(field, s);
    }
    return false;
} catch (const std::bad_alloc&) {
    return false;  // a new colour table or level array did not fit: nothing shown
}

std::optional<std::string> stepGridCount(const std::string& text, int step) {
    if (text.empty()) return std::nullopt;
    const long number = readParameterInteger(text);
    // A text that starts with no number reads as 0 and so also becomes 1, whichever way the
    // spinner is pressed.
    if (number <= 0) return "1";
    // At a limit the text stays at that limit: 32767 stepped up gives 32767 again, and 1 stepped
    // down gives 1.
    return std::to_string(std::clamp<long>(number + step, 1, kMaxGridSteps));
}

std::optional<std::string> stepLevelCount(const std::string& text, int step) {
    if (text.empty()) return std::nullopt;
    const long number = readParameterInteger(text);
    // Unlike the grid spinners, this one leaves a number outside the range alone instead of
    // bringing it back in. Zero is a valid count here, so it steps up to 1 in the ordinary way.
    if (number < 0 || number > kMaxLevelCount) return std::nullopt;
    return std::to_string(std::clamp<long>(number + step, 0, kMaxLevelCount));
}

// Position 0 gives 0.50, position 50 gives 1.75 and position 100 gives 3.00, the full range that
// the C0 edit accepts.
std::string c0TextAt(int position) {
    return fixedParameterText(0.5 + position * 0.025, 2);
}

int trackbarPositionOf(float c0) {
    const double position = std::trunc((double{c0} - 0.5) * 40.0);
    // Negated so that a NaN goes to position 0 together with the values below 0.5.
    if (!(position >= 0.0)) return 0;
    // The upper limit is tested before the conversion, so a huge C0 is never converted to an int
    // that cannot hold it. A C0 of 1 stands at position 20.
    return position > kC0TrackbarMax ? kC0TrackbarMax : static_cast<int>(position);
}

}  // namespace quivera

/*
 * Turns the dialog's texts into numbers and back, checks them together and applies them to the
 * field when OK is pressed. parameterTextsOf writes texts that read back as the field's own
 * values, readParameterTexts reads them without judging them, checkParameters refuses the first
 * bad one, and applyParameters changes the field after all checks have passed and the memory for a
 * new grid is reserved. The reading notes cut the text at the same lengths as the readers, so that
 * they describe what OK will really take.
 */
#include "quivera/field/parameters.h"

#include <charconv>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>

#include "platform/base/c_number.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameter_preview.h"
#include "quivera/field/resample.h"
#include "quivera/formula/compile_formula.h"
#include "quivera/formula/evaluate_formula.h"
#include "quivera/formula/formula_diagnosis.h"

namespace quivera {
namespace {

// How many characters of an edit are read, as the dialog reads them.
constexpr std::size_t kRealTextLength = 31;
// Shared by the reader and by the note about it; the two must agree, or the note would report a
// value that OK does not use.
constexpr std::size_t kIntegerTextLength = 15;

// The limits themselves are accepted, and a NaN is not.
bool within(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

std::string fixedParameterText(double value, int decimals) {
    return base::formatFixed(value, decimals);
}

float readParameterReal(const std::string& text) {
    // Characters past the limit are dropped before the number is read, and a text that starts with
    // no number gives 0, as atof does. The result is narrowed to float, the type of the field's
    // own values, so the two can be compared exactly.
    return static_cast<float>(base::readRealLikeAtof(text.substr(0, kRealTextLength).c_str()));
}

int readParameterInteger(const std::string& text) {
    return base::readIntegerLikeAtoi(text.substr(0, kIntegerTextLength).c_str());
}

namespace {

// The text without the blanks around it.
std::string_view trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\n\r\f\v");
    // A view into text, not a copy: readingNote subtracts the two data pointers to find where the
    // number starts.
    return std::string_view(text).substr(first, last + 1 - first);
}

// Whether the dialog's reading of length characters, which stops at stop, takes in all of
// the number that text shows; else the note on what it is read as.
std::string readingNote(const std::string& text, std::size_t length, const char* read,
                        const char* stop, const std::string& value, const char* hint) {
    const std::string_view number = trimmed(text);
    if (number.empty()) return {};
    const std::size_t start = static_cast<std::size_t>(number.data() - text.data());
    // read is a copy of the beginning of text, so an offset in one is the same offset in the
    // other.
    const std::size_t readUpTo = static_cast<std::size_t>(stop - read);
    // Blanks after the number do not count as unread. For ' 12 ' the number starts at 1 and has 2
    // characters, so a reading that stops at 3 has taken it all; for '0,5' the reading stops at 1,
    // short of 3, and a note follows.
    if (readUpTo >= start + number.size()) return {};
    std::string note = "'" + text + "' is read as " + value;
    // The length is to blame only if the reading got as far as the cut. If it stopped earlier,
    // some character stopped it, and the hint or the advice about the comma explains that instead.
    if (text.size() > length && readUpTo == length)
        note += ": only the first " + std::to_string(length) + " characters are read";
    else if (hint != nullptr)
        note += hint;
    else if (text.find(',') != std::string::npos)
        note += ": use a point for decimals";
    return note;
}

}  // namespace

std::string realReadingNote(const std::string& text) {
    const std::string read = text.substr(0, kRealTextLength);
    const char* stop = nullptr;
    // The value is narrowed as in readParameterReal, so the note shows the float that is used and
    // not the longer double.
    const float value = static_cast<float>(base::readRealPrefix(read.c_str(), &stop));
    return readingNote(text, kRealTextLength, read.c_str(), stop, base::formatShortest(value),
                       nullptr);
}

std::string integerReadingNote(const std::string& text) {
    const std::string read = text.substr(0, kIntegerTextLength);
    const char* stop = nullptr;
    base::readIntegerPrefix(read.c_str(), &stop);
    // Taken from the reader that OK uses, while the call above serves to find where the reading
    // stops.
    const std::string value = std::to_string(readParameterInteger(text));
    // A point, a comma or an exponent right after the digits: a number with a fraction.
    const bool fraction = *stop == '.' || *stop == ',' || *stop == 'e' || *stop == 'E';
    // For 12.5 the reading stops at the point, and the note says that it is read as 12: whole
    // numbers only. Passing this hint also replaces the advice about the decimal point, which
    // would not help in an integer edit.
    return readingNote(text, kIntegerTextLength, read.c_str(), stop, value,
                       fraction ? ": whole numbers only" : nullptr);
}

// Equal ends are refused, as the domain must have some width. Infinities need their own test
// because they could pass the comparison.
bool isDomain(float low, float high) {
    return std::isfinite(low) && std::isfinite(high) && low < high;
}

// Accepts a formula that both translates and can be evaluated at the origin. program and length
// may be overwritten even on refusal, so callers pass temporaries and copy them into the field
// afterwards.
bool acceptFormula(const std::string& text, FormulaProgram& program, std::int16_t& length,
                   std::ostream* trace) {
    // The translator reads up to a zero byte: a text holding one is refused, not cut there.
    if (text.find('\0') != std::string::npos) {
        length = -1;
        return false;
    }
    length = compileFormula(text.c_str(), program, trace);
    float value = 0.0f;
    // A negative length means that the translation failed, and the evaluation is then skipped. The
    // value itself is not used; what counts is whether it could be computed.
    return length >= 0 && evaluateFormula(program, FormulaVariables{0.0f, 0.0f}, length, value);
}

namespace {

// "%.<decimals>f" where OK reads that back as value, else the shortest text that it does.
std::string shownRealText(float value, int decimals) {
    std::string fixed = fixedParameterText(value, decimals);
    // The rounded text is tidier but may lose digits: 0.125 at two decimals does not read back as
    // 0.125, so the shortest text is shown instead. Otherwise pressing OK on an untouched dialog
    // would change the value and sample the field again.
    if (readParameterReal(fixed) == value) return fixed;
    return base::formatShortest(value);
}

// "%.0f" of the percent where OK reads that back as the same fraction, else the shortest
// text of the percent that gives it back.
std::string shownLegendWidthText(float fraction) {
    std::string fixed = fixedParameterText(double{fraction} * 100.0, 0);
    // The comparison goes through the same reading and conversion as OK. A fraction of 0.25 is
    // shown as 25, but 0.125 would be read back as 12 percent and needs the longer 12.5.
    if (legendFractionOf(readParameterInteger(fixed)) == fraction) return fixed;
    return legendWidthText(fraction);
}

}  // namespace

// Tries more and more significant digits until one converts back to the same float fraction, so
// the text does not show the rounding noise of the multiplication by 100. Seventeen digits are
// enough to tell any two doubles apart, which bounds the search.
std::string legendWidthText(float fraction) {
    const double percent = double{fraction} * 100.0;
    for (int digits = 1; digits <= 17; ++digits) {
        double read = 0.0;
        if (base::parseReal(base::formatGeneral(percent, digits), read) &&
            legendFractionOf(read) == fraction)
            return base::formatShortest(read);
    }
    return base::formatShortest(percent);
}

ParameterTexts parameterTextsOf(const VectorField& field) {
    ParameterTexts texts;
    texts.xFunction = field.xFormula;
    texts.yFunction = field.yFormula;
    texts.xMin = shownRealText(field.xMin, 3);
    texts.xMax = shownRealText(field.xMax, 3);
    texts.yMin = shownRealText(field.yMin, 3);
    texts.yMax = shownRealText(field.yMax, 3);
    texts.ySteps = std::to_string(field.ySteps);
    texts.xSteps = std::to_string(field.xSteps);
    texts.levelCount = std::to_string(field.levelCount);
    texts.legendWidth = shownLegendWidthText(field.legendFraction);
    texts.c0 = shownRealText(field.c0, 2);
    texts.arrowDx = shownRealText(field.arrowDx, 2);
    texts.arrowDy = shownRealText(field.arrowDy, 2);
    texts.probability = shownRealText(field.probability, 2);
    return texts;
}

// Makes no checks: a text without a number becomes 0 and an out-of-range number is passed on, for
// checkParameters to judge. The edited flags come from the caller and decide later whether a
// formula is translated at all.
ParameterValues readParameterTexts(const ParameterTexts& texts, bool xEdited, bool yEdited) {
    ParameterValues values;
    values.xMin = readParameterReal(texts.xMin);
    values.xMax = readParameterReal(texts.xMax);
    values.yMin = readParameterReal(texts.yMin);
    values.yMax = readParameterReal(texts.yMax);
    values.ySteps = readParameterInteger(texts.ySteps);
    values.xSteps = readParameterInteger(texts.xSteps);
    values.c0 = readParameterReal(texts.c0);
    values.probability = readParameterReal(texts.probability);
    values.arrowDx = readParameterReal(texts.arrowDx);
    values.arrowDy = readParameterReal(texts.arrowDy);
    values.legendWidth = readParameterInteger(texts.legendWidth);
    values.levelCount = readParameterInteger(texts.levelCount);
    values.xEdited = xEdited;
    values.yEdited = yEdited;
    values.xFunction = texts.xFunction;
    values.yFunction = texts.yFunction;
    return values;
}

ParameterValues readParameterTexts(const ParameterTexts& texts, const ParameterTexts& shown,
                                   bool xEdited, bool yEdited) {
    ParameterValues values = readParameterTexts(texts, xEdited, yEdited);
    double shownWidth = 0.0;
    // The plain reading above would cut a shown width of 12.5 to 12. As long as the text is the
    // one shown, it is parsed with its fraction, so OK leaves the field's width alone; once the
    // user alters it, it counts as an integer.
    if (texts.legendWidth == shown.legendWidth && base::parseReal(shown.legendWidth, shownWidth))
        values.legendWidth = shownWidth;
    return values;
}

namespace {

// The refusal of a formula, with why and where below it.
FieldResult formulaFailure(ParameterEdit edit, const char* message, const std::string& text) {
    // Runs the diagnosis on the text after it was refused, so an accepted formula does not pay for
    // it.
    return FieldResult::refused(edit, message, describeFormulaFault(text, diagnoseFormula(text)));
}

}  // namespace

// The order of the checks decides which message the user sees when several values are bad. The
// formulas come last, after the simple comparisons. The field is not involved, and formulas is
// filled only for the functions marked as edited.
FieldResult checkParameters(const ParameterValues& values, CheckedFormulas& formulas,
                            std::ostream* trace) {
    const ParameterValues& v = values;
    if (!isDomain(v.xMin, v.xMax))
        return FieldResult::refused(ParameterEdit::XMin, "bad value for a and b");
    if (!isDomain(v.yMin, v.yMax))
        return FieldResult::refused(ParameterEdit::YMin, "bad value for c and d");
    // Grid counts are 16-bit: a larger count is refused rather than wrapped around.
    if (v.ySteps < 1 || v.ySteps > kMaxGridSteps)
        return FieldResult::refused(ParameterEdit::YSteps, "bad value for N");
    if (v.xSteps < 1 || v.xSteps > kMaxGridSteps)
        return FieldResult::refused(ParameterEdit::XSteps, "bad value for M");
    // The limit on the product comes after both counts are known to lie within their own range,
    // since two acceptable counts can still make too many points together.
    if (!gridFits(v.xSteps, v.ySteps)) {
        return FieldResult::refused(
            ParameterEdit::XSteps,
            "bad value for M and N: at most " + std::to_string(kMaxGridPoints) + " grid points");
    }
    if (!within(v.c0, 0.5f, 3.0f))
        return FieldResult::refused(ParameterEdit::C0, "bad value for C0");
    if (!within(v.arrowDx, 0.0f, 1.0f) || !within(v.arrowDy, 0.0f, 1.0f)) {
        // The message is shared, so the edit tells the two apart: dx is named if it is out of
        // range, even when dy is too.
        return FieldResult::refused(
            within(v.arrowDx, 0.0f, 1.0f) ? ParameterEdit::ArrowDy : ParameterEdit::ArrowDx,
            "bad value for dx");
    }
    if (!within(v.probability, 0.0f, 1.0f) || !(v.legendWidth >= 0.0 && v.legendWidth <= 100.0)) {
        // As with dx and dy, one message covers two values. The probability is named if it is bad,
        // otherwise the legend width.
        return FieldResult::refused(within(v.probability, 0.0f, 1.0f) ? ParameterEdit::LegendWidth
                                                                      : ParameterEdit::Probability,
                                    "bad value for probability");
    }
    if (v.levelCount < 0 || v.levelCount > kMaxLevelCount)
        return FieldResult::refused(ParameterEdit::LevelCount, "bad value for n");

    if (v.xEdited && !acceptFormula(v.xFunction, formulas.xProgram, formulas.xLength, trace)) {
        return formulaFailure(ParameterEdit::XFunction, "bad function for X", v.xFunction);
    }
    if (v.yEdited && !acceptFormula(v.yFunction, formulas.yProgram, formulas.yLength, trace)) {
        return formulaFailure(ParameterEdit::YFunction, "bad function for Y", v.yFunction);
    }
    return FieldResult::success();
}

// The single conversion from percent to fraction. The legend width texts are tested by exact
// equality with its result, so a second formula for it elsewhere could break that match by a
// rounding step.
float legendFractionOf(double legendWidth) {
    return static_cast<float>(legendWidth * 0.01);
}

// Works in the order check, reserve, change, so a refused value or a grid that does not fit
// returns before the first assignment to the field.
FieldResult applyParameters(VectorField& field, const ParameterValues& values,
                            std::ostream* trace) try {
    const ParameterValues& v = values;
    CheckedFormulas formulas;
    FieldResult checked = checkParameters(v, formulas, trace);
    if (!checked) return checked;
    // The strings are copied here because copying may throw; the moves into the field further down
    // need no memory.
    std::string xText = v.xFunction;
    std::string yText = v.yFunction;

    const auto xSteps = static_cast<std::int16_t>(v.xSteps);
    const auto ySteps = static_cast<std::int16_t>(v.ySteps);
    // A change to C0, the arrow spacing, the legend width or the level count alone does not sample
    // again. The exact comparison of floats is sound because untouched texts read back as the very
    // values in the field. An edited formula counts as a change even if its text is the same as
    // before.
    const bool sampleAgain = ySteps != field.ySteps || xSteps != field.xSteps ||
                             v.xMin != field.xMin || v.xMax != field.xMax || v.yMin != field.yMin ||
                             v.yMax != field.yMax || v.probability != field.probability ||
                             v.xEdited || v.yEdited;
    // The only thing that can still fail is the memory for a new grid: have it before
    // anything changes.
    GridReservation reservation;
    if (sampleAgain) {
        FieldResult reserved = reserveGrid(field, xSteps, ySteps, reservation);
        if (!reserved) return reserved;
    }

    if (v.xEdited) field.xFormula = std::move(xText);
    if (v.yEdited) field.yFormula = std::move(yText);
    field.legendFraction = legendFractionOf(v.legendWidth);
    field.c0 = v.c0;
    field.arrowDx = v.arrowDx;
    field.arrowDy = v.arrowDy;
    if (sampleAgain) {
        // A program is copied only if its formula was edited; otherwise checkParameters did not
        // fill it, and the field's present one stays in use.
        if (v.xEdited) {
            field.xProgram = formulas.xProgram;
            field.xProgramLength = formulas.xLength;
        }
        if (v.yEdited) {
            field.yProgram = formulas.yProgram;
            field.yProgramLength = formulas.yLength;
        }
        // A new probability always draws a new visible subset.
        if (v.probability != field.probability) field.probability = -1.0f;
        resampleReserved(field, reservation, xSteps, ySteps, v.xMin, v.xMax, v.yMin, v.yMax,
                         v.probability);
        // Uses the old level count and keeps the colours, including any read from a file. If the
        // count changes as well, the levels are computed once more below.
        updateLevels(field, false);
    }
    // Compared first so that a new colour table is made only for a new count; pressing OK with the
    // same n does not discard the present colours.
    if (v.levelCount != field.levelCount) {
        field.levelCount = static_cast<std::int16_t>(v.levelCount);
        updateLevels(field, true);
    }
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return FieldResult::failure("not enough memory for these parameters");
}

}  // namespace quivera

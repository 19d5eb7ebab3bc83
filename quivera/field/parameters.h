#pragma once
// The parameters dialog's OK, without the dialog: the texts of its edits, how they are
// read, and the checks and commit that apply them to the field. The dialog and the
// command line both go through here, so both give the same messages in the same order.

#include <iosfwd>
#include <string>

#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// The texts of the dialog's edits.
struct ParameterTexts {
    std::string xFunction;    // "X function"
    std::string yFunction;    // "Y function"
    std::string xMin;         // a
    std::string xMax;         // b
    std::string yMin;         // c
    std::string yMax;         // d
    std::string ySteps;       // N: grid intervals along y
    std::string xSteps;       // M: grid intervals along x
    std::string levelCount;   // n
    std::string legendWidth;  // legend width in percent
    std::string c0;           // C0
    std::string arrowDx;      // dx
    std::string arrowDy;      // dy
    std::string probability;
};

// The values as OK reads them.
struct ParameterValues {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    int ySteps = 0;
    int xSteps = 0;
    float c0 = 0.0f;
    float probability = 0.0f;
    float arrowDx = 0.0f;
    float arrowDy = 0.0f;
    double legendWidth = 0.0;  // percent; OK reads it as an integer, a field file as a real
    int levelCount = 0;
    bool xEdited = false;  // the X function was changed since the dialog opened
    bool yEdited = false;
    std::string xFunction;
    std::string yFunction;
};

// One edit read as the dialog reads it: a real with atof from at most 31 characters,
// rounded to single precision; an integer with atoi from at most 15 characters.
float readParameterReal(const std::string& text);
int readParameterInteger(const std::string& text);
// What that reading makes of a text it does not read whole (it takes the longest number at
// the start, blanks skipped, from the first 31 or 15 characters): "'0,5' is read as 0: use
// a point for decimals", "'12.5' is read as 12: whole numbers only". Empty when the number
// is read whole (blanks around it do not count) and for an empty text.
std::string realReadingNote(const std::string& text);
std::string integerReadingNote(const std::string& text);
// printf's "%.<decimals>f", with "." as the decimal point whatever the locale.
std::string fixedParameterText(double value, int decimals);

// a < b with both ends finite: a domain the field can be sampled on (an infinite end
// leaves no grid).
bool isDomain(float low, float high);

// Whether a formula is accepted: it translates and its program runs once at (0, 0).
// Whether a program runs depends only on its shape, so it then runs everywhere.
// program and length receive the translation; trace the translator's trace, if given.
bool acceptFormula(const std::string& text, FormulaProgram& program, std::int16_t& length,
                   std::ostream* trace = nullptr);

// The texts the dialog shows for the field when it opens: "%.3f" for the domain, "%d"
// for counts, "%.2f" for C0, dx, dy and the probability, "%.0f" for the legend width;
// where OK would read such a text back as another value (a domain of 0.0001 to 0.0002
// shows as "0.000"), the shortest text that reads back as the value itself ("0.0001",
// std::to_chars' form), and for a legend width that is no whole percent its
// legendWidthText (which OK keeps while it is untouched, readParameterTexts with shown).
ParameterTexts parameterTextsOf(const VectorField& field);

// The legend width in percent as the shortest text (std::to_chars' form: "5", "12.5",
// "100") that gives back the same fraction, read as a real.
std::string legendWidthText(float fraction);

// Reads the texts as OK does: reals with atof from at most 31 characters, stored as
// single precision; integers with atoi from at most 15 characters (the legend width
// as an integer too); formulas as at most 4095 characters.
ParameterValues readParameterTexts(const ParameterTexts& texts, bool xEdited, bool yEdited);
// The same for a dialog that showed the texts shown when it opened: a legend width whose
// text is still the one shown keeps the width that text showed (read as a real), so that
// a width of no whole percent (12.5, from a saved file) survives OK without an edit; a
// width typed anew is read as an integer as above.
ParameterValues readParameterTexts(const ParameterTexts& texts, const ParameterTexts& shown,
                                   bool xEdited, bool yEdited);

// The programs of the edited formulas, as the checks translated them.
struct CheckedFormulas {
    FormulaProgram xProgram{};
    FormulaProgram yProgram{};
    std::int16_t xLength = 0;
    std::int16_t yLength = 0;
};

// The checks of OK in order, changing nothing: the message of the first value that
// fails ("bad value for a and b", ..., "bad function for Y"), or success with the
// programs of the edited formulas in formulas. A field file's parameters face the
// same checks.
FieldResult checkParameters(const ParameterValues& values, CheckedFormulas& formulas,
                            std::ostream* trace = nullptr);

// The legend's share of the client width for a legend width in percent.
float legendFractionOf(double legendWidth);

// Checks the values in order and commits them all, or refuses with the message of the
// first that fails ("bad value for a and b", ..., "bad function for Y") and changes
// nothing. Changing the grid, the domain, the probability or a formula samples the
// field again; a new level count generates a new colour table. trace receives the
// translator's trace of the edited formulas, if given.
FieldResult applyParameters(VectorField& field, const ParameterValues& values,
                            std::ostream* trace = nullptr);

}  // namespace quivera

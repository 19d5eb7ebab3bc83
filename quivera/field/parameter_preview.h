#pragma once
// The parameters dialog's live preview, without the dialog: each edit's text taken on
// its own and applied to the field at once when acceptable, and the rules of the
// spinners and the trackbar that write into the edits. OK's checks of all values
// together are in parameters.h.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "quivera/field/parameters.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// The dialog's edits, each bound to one parameter.
enum class ParameterEdit {
    XFunction,
    YFunction,
    XMin,         // a
    XMax,         // b
    YMin,         // c
    YMax,         // d
    YSteps,       // N, grid intervals along y
    XSteps,       // M, grid intervals along x
    LevelCount,   // n
    LegendWidth,  // percent, read as a real here (OK reads an integer)
    C0,
    ArrowDx,
    ArrowDy,
    Probability,
};

// Every edit with the text of ParameterTexts it holds, in the order above: the one table
// the dialog fills its edits from and reads them back into.
struct ParameterEditText {
    ParameterEdit edit;
    std::string ParameterTexts::*text;
};
std::span<const ParameterEditText> parameterEditTexts();

// Applies the text of one edit to the field when it is acceptable on its own:
//   a formula that translates and runs at (0, 0); a < b and c < d against the other end
//   of the field's domain, both finite; N, M from 1 to 32767; n from 0 to 99; C0 from
//   0.5 to 3; dx, dy and the probability from 0 to 1; a legend width from 0 to 100.
// Changing a formula, the domain, the grid or the probability samples the field again;
// a new level count generates a new colour table. Returns whether the field changed;
// an empty text or an unacceptable value changes nothing and says nothing.
bool previewParameter(VectorField& field, ParameterEdit edit, const std::string& text,
                      std::ostream* trace = nullptr);

// What the dialog's status line says of a formula edit's text: why and where it is
// refused ("bad function for X: unknown name 'sinn' at character 1"), else how the
// language groups it where the usual rules of arithmetic would not (the first such
// place), else nothing. Nothing for the other edits.
std::string formulaStatusText(ParameterEdit edit, const std::string& text);
// The same of a number edit's text that the dialog does not read whole ("'0,5' is read as
// 0: use a point for decimals", realReadingNote and integerReadingNote); nothing for the
// formula edits.
std::string numberStatusText(ParameterEdit edit, const std::string& text);
// The status line of the dialog with these texts: what it says of the edit changed last,
// when it says something; else the first other edit's in the order of the edits, named
// ("X function, character 20: ...", "Probability: '0,5' is read as 0: ..."), so that a
// fault elsewhere stays in sight; else nothing. shown are the texts the dialog opened with:
// a legend width still as shown is kept by OK as it is (readParameterTexts), and has
// nothing said of it.
std::string parameterStatusText(const ParameterTexts& texts, const ParameterTexts& shown,
                                std::optional<ParameterEdit> changed);

// The spinners: the text their edit gets for one step up (+1) or down (-1), or nothing
// when the edit keeps its text.
// Beside N and M: nothing for an empty edit; "1" for a number of 0 or less; else the
// number plus the step, kept from 1 to 32767.
std::optional<std::string> stepGridCount(const std::string& text, int step);
// Beside n: nothing for an empty edit or a number below 0 or above 99; else the number
// plus the step, kept from 0 to 99.
std::optional<std::string> stepLevelCount(const std::string& text, int step);

// The C0 trackbar, positions 0 to 100: the text it writes into the C0 edit, "%.2f" of
// 0.5 + position x 0.025; and where it stands for a C0, (C0 - 0.5) x 40 truncated
// toward zero and kept within its range.
inline constexpr int kC0TrackbarMax = 100;
std::string c0TextAt(int position);
int trackbarPositionOf(float c0);

}  // namespace quivera

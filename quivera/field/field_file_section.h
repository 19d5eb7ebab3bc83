#pragma once
// The parameters a field file carries after its last colour, where readers of the
// plain format stop reading: what the plain format has no room for. Save writes it,
// so that opening a saved file gives back the field that was saved.
//
//   quivera-parameters 1
//   x-function TEXT
//   y-function TEXT
//   domain A B C D          x from A to B, y from C to D
//   arrow-head DX DY        head length and half width, fractions of the arrow
//   probability P
//   legend-width W          percent of the client width, a real
//   c0 C0                   only when C0 lies outside the plain format's (0, 1]
//   end
//
// A formula stands after its key and one space exactly as it is, except that a
// backslash is written "\\" and a control character "\xHH", so every text keeps to
// its line. Reals are written as the shortest text that reads back as the same value.

#include <cstdio>
#include <optional>
#include <string>

#include "quivera/field/field_file.h"
#include "quivera/field/field_result.h"
#include "quivera/field/parameters.h"
#include "quivera/field/vector_field.h"

namespace quivera {

inline constexpr const char* kFieldSectionMarker = "quivera-parameters";
inline constexpr int kFieldSectionVersion = 1;

struct FieldSection {
    bool present = false;  // false: the file ends after its colours, or goes on with other text
    std::string xFormula;
    std::string yFormula;
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    float arrowDx = 0.0f;
    float arrowDy = 0.0f;
    float probability = 0.0f;
    double legendWidth = 0.0;  // percent
    std::optional<float> c0;   // present only when outside (0, 1]
};

// The shortest text that reads back as value ("0.75", "1e-05"), whatever the locale.
std::string shortestRealText(float value);

// The plain format's C0, item 3: the field's own when it lies in (0, 1], otherwise 1
// (the section then carries it).
float plainFormatC0(float c0);

// The section of the field, ending with a line break.
std::string fieldSectionText(const VectorField& field);

// Reads what follows the last colour of file. Nothing at all, or text that does not
// begin with the marker, leaves section.present false: such a file reads as before.
// A section is read whole, up to its "end" line; false with reason ("line 3 of the
// parameters: ...") when it is malformed.
bool parseFieldSection(std::FILE* file, FieldSection& section, std::string& reason);

// Checks the file's values as the parameters dialog's OK checks its own (same rules,
// same order, same messages, "bad value for a and b" ...), both formulas counting as
// edited; formulas receives their programs. Nothing to check without a section.
FieldResult checkFieldSection(const FieldSection& section, const FieldFileContents& contents,
                              CheckedFormulas& formulas);

// Where and how densely the field is to be sampled.
struct SampleDomain {
    float xMin;
    float xMax;
    float yMin;
    float yMax;
    float probability;
};

// Takes a checked section into the field: formulas with their programs, arrow head,
// legend width and C0 (which replaces the one the caller took from item 3). Returns
// the domain and probability to sample with, which resampling stores; without a
// section, the field's own.
SampleDomain takeFieldSection(VectorField& field, const FieldSection& section,
                              const CheckedFormulas& formulas);

}  // namespace quivera

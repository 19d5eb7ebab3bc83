#pragma once
// The field file: whitespace-separated decimal numbers, read in this order:
//   M N       grid intervals along x and along y, each 1..32767
//   C0        arrow length factor, 0 < C0 <= 1 (exponent notation allowed)
//   n         number of levels, 0..99
//   n+1 x (red green blue)   band colours, lowest magnitudes first, each 0..255
// Line breaks mean nothing and whatever follows the last colour is ignored. The file
// carries no formulas, domain, arrow head, probability or legend width.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/gdi/color.h"
#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

inline constexpr const char* kBadFileFormat = "bad file format";

struct FieldFileContents {
    std::int16_t xSteps = 0;
    std::int16_t ySteps = 0;
    float c0 = 0.0f;
    std::int16_t levelCount = 0;
    std::vector<gdi::ColorWord> colors;  // levelCount+1 entries
};

// The largest grid one read accepts; a caller may only lower it (a fuzzing run does, so
// that no input can make it allocate much).
struct FieldFileLimits {
    int maxGridSteps = kMaxGridSteps;  // per axis
};

// Reads the numbers of a field file from file and checks each as it comes; fails with
// "bad file format" at the first number that is missing, malformed or out of range
// (grid counts above limits.maxGridSteps included), the detail naming its line, the item
// and what was wrong: "line 4: n, the number of levels, must be from 0 to 99, not 100".
FieldResult parseFieldFile(std::FILE* file, FieldFileContents& contents,
                           const FieldFileLimits& limits = {});

// Opens path, reads it, and on success takes its grid size, C0, level count and
// colours into the field, samples the field on the new grid (same domain and
// probability) and recomputes the levels keeping the colours read. On any failure the
// field is unchanged: "bad file format", a file that cannot be opened (the system's
// reason, such as "No such file or directory"), or a grid too large for the memory.
FieldResult readFieldFile(VectorField& field, const char* path);
// The same for a file already open; the caller closes it.
FieldResult readFieldFile(VectorField& field, std::FILE* file, const FieldFileLimits& limits = {});

}  // namespace quivera

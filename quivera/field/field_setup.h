#pragma once
// Bringing the field to its starting state: once when the program starts, and again
// for every new document.

#include <iosfwd>

#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// The field as the program starts: every parameter at its default, a 30 x 20 grid,
// both default formulas translated, sampled, levels and a generated colour table.
// trace receives the translator's trace, if given.
FieldResult initializeField(VectorField& field, std::ostream* trace = nullptr);

// A new document: every parameter back to its default except the grid size, which
// stays; the field is sampled again and the colour table generated anew (colours read
// from a file are dropped). On failure the field is unchanged.
FieldResult resetField(VectorField& field, std::ostream* trace = nullptr);

}  // namespace quivera

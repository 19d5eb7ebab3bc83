#pragma once
// Saving the field as a field file: the plain format's numbers (grid, C0, level count,
// colours), then the section of the parameters that format has no room for (see
// field_file_section.h). Any reader of the plain format reads the first part and
// ignores the rest; Quivera reads both, so Save and Open are symmetric.

#include <string>

#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// The whole text of the field's file:
//   M N / C0 (1 when the field's C0 lies outside (0, 1]) / n / n+1 lines "r g b" /
//   the parameters section.
std::string fieldFileText(const VectorField& field);

// Writes the field's file at path, replacing what is there. The text goes to a new
// file beside path first, which then takes path's place in one step, so a failed
// write leaves any old file as it was and no half-written file anywhere. A path that
// is a symbolic link has the file it points to replaced, or created when it does not
// exist (base/file_target.h); the link stays. An existing file keeps its permissions;
// a folder, a device or a read-only file is not replaced. Fails with
// "cannot write 'PATH': <reason>".
FieldResult writeFieldFile(const VectorField& field, const std::string& path);

}  // namespace quivera

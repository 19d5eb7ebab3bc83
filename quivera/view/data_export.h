#pragma once
// The sampled field as a table: one CSV line per grid point.

#include <cstdio>

#include "quivera/field/vector_field.h"

namespace quivera {

// The CSV header line, without its line break.
inline constexpr const char* kDataHeader = "row,column,x,y,vx,vy,magnitude,angle,visible,band";

// Writes the header and one line per grid point in sampling order (row 0 first,
// columns left to right): the sample point, the vector, its magnitude and angle,
// visibility 0 or 1 and the band of the magnitude; reals as "%.9g".
void writeFieldData(const VectorField& field, std::FILE* out);

}  // namespace quivera

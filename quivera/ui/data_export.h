#pragma once
// The scriptable export of the sampled field: the program starts as it always does,
// reads the field file, applies the command line's parameters as the dialog's OK
// would, and writes one CSV line per grid point.

#include <cstdio>
#include <iosfwd>

#include "quivera/field/vector_field.h"
#include "quivera/ui/command_line.h"

namespace quivera {

// The CSV header line, without its line break.
inline constexpr const char* kDataHeader = "row,column,x,y,vx,vy,magnitude,angle,visible,band";

// Writes the header and one line per grid point in sampling order (row 0 first,
// columns left to right): the sample point, the vector, its magnitude and angle,
// visibility 0 or 1 and the band of the magnitude; reals as "%.9g".
void writeFieldData(const VectorField& field, std::FILE* out);

// Runs the export for a well-formed command line that names --export-data. The
// translator's trace goes to out when asked for; problems go to err as
// "quivera: message". Returns the exit status: 0, or 1 when the file, a value or the
// output cannot be used. The output file must not exist yet: it is never replaced;
// "-" is the standard output.
int runDataExport(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace quivera

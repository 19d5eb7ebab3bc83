/*
 * Writes a sampled field as CSV text to a stream the caller has opened and goes on owning.
 * Vectors, magnitudes and angles are taken from the field as stored; only a formula field's
 * coordinates and the band numbers are worked out while writing.
 */
#include "quivera/view/data_export.h"

#include <string>

#include "platform/base/c_number.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"

namespace quivera {
namespace {

// "%.9g" in the C locale: nine significant digits give back the single-precision value
// exactly.
std::string realText(double value) {
    return base::formatGeneral(value, 9);
}

}  // namespace

void writeFieldData(const VectorField& field, std::FILE* out) {
    std::fprintf(out, "%s\n", kDataHeader);
    // Steps count intervals, so there is one row more: ySteps 2 gives rows 0, 1 and 2. The columns
    // follow the same rule.
    for (int i = 0; i <= field.ySteps; ++i) {
        // A field of data's nodes stand at their own coordinates.
        const std::string y = realText(field.isData() ? field.data.ys[static_cast<std::size_t>(i)]
                                                      : double{sampleY(field, i)});
        for (int j = 0; j <= field.xSteps; ++j) {
            const VectorSample v = field.vectors[i][j];
            const float magnitude = field.magnitudes[i][j];
            // A hidden point is written in full as well, with 0 in the visible column.
            std::fprintf(out, "%d,%d,%s,%s,%s,%s,%s,%s,%d,%d\n", i, j,
                         realText(field.isData() ? field.data.xs[static_cast<std::size_t>(j)]
                                                 : double{sampleX(field, j)})
                             .c_str(),
                         y.c_str(), realText(v.vx).c_str(), realText(v.vy).c_str(),
                         realText(magnitude).c_str(), realText(field.angles[i][j]).c_str(),
                         field.visible[i][j] != 0 ? 1 : 0, bandOf(field, magnitude));
        }
    }
}

}  // namespace quivera

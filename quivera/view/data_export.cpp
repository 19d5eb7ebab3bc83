#include "quivera/view/data_export.h"

#include <array>
#include <charconv>

#include "quivera/field/levels.h"
#include "quivera/field/resample.h"

namespace quivera {
namespace {

// "%.9g" in the C locale whatever the process locale (the window toolkit may have set
// one with a decimal comma): nine significant digits give back the single-precision
// value exactly.
class Real {
public:
    explicit Real(double value) {
        const auto result = std::to_chars(text_.data(), text_.data() + text_.size() - 1, value,
                                          std::chars_format::general, 9);
        *result.ptr = '\0';
    }
    const char* c_str() const { return text_.data(); }

private:
    std::array<char, 32> text_{};
};

}  // namespace

void writeFieldData(const VectorField& field, std::FILE* out) {
    std::fprintf(out, "%s\n", kDataHeader);
    for (int i = 0; i <= field.ySteps; ++i) {
        const Real y(sampleY(field, i));
        for (int j = 0; j <= field.xSteps; ++j) {
            const VectorSample v = field.vectors[i][j];
            const float magnitude = field.magnitudes[i][j];
            std::fprintf(out, "%d,%d,%s,%s,%s,%s,%s,%s,%d,%d\n", i, j,
                         Real(sampleX(field, j)).c_str(), y.c_str(), Real(v.vx).c_str(),
                         Real(v.vy).c_str(), Real(magnitude).c_str(),
                         Real(field.angles[i][j]).c_str(), field.visible[i][j] != 0 ? 1 : 0,
                         bandOf(field, magnitude));
        }
    }
}

}  // namespace quivera

// Feeds arbitrary bytes to Quivera's field-file reader as the contents of a file, on a field
// set up as the program starts. A refused file must give a reason and leave the field as it
// was; a read one must leave a consistent field (the reader samples it and recomputes its
// levels), which is then sampled again on a domain and probability derived from the input,
// with levels and a generated colour table, and checked again.
//
// The reader's grid limit is lowered so that no input can make a run allocate much.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "quivera/field/field_file.h"
#include "quivera/field/field_setup.h"
#include "quivera/field/levels.h"
#include "quivera/field/random_source.h"
#include "quivera/field/resample.h"

namespace {

constexpr quivera::FieldFileLimits kFuzzLimits{.maxGridSteps = 40};

struct Snapshot {
    std::int16_t xSteps, ySteps, levelCount;
    float c0, minMagnitude, maxMagnitude;
    std::vector<gdi::ColorWord> colors;
    std::vector<float> levels;

    explicit Snapshot(const quivera::VectorField& f)
        : xSteps(f.xSteps),
          ySteps(f.ySteps),
          levelCount(f.levelCount),
          c0(f.c0),
          minMagnitude(f.minMagnitude),
          maxMagnitude(f.maxMagnitude),
          colors(f.colors),
          levels(f.levels) {}

    bool same(const Snapshot& o) const {
        const auto sameFloat = [](float a, float b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        return xSteps == o.xSteps && ySteps == o.ySteps && levelCount == o.levelCount &&
               c0 == o.c0 && sameFloat(minMagnitude, o.minMagnitude) &&
               sameFloat(maxMagnitude, o.maxMagnitude) && colors == o.colors &&
               levels.size() == o.levels.size() &&
               std::equal(levels.begin(), levels.end(), o.levels.begin(), sameFloat);
    }
};

// What every sampled field holds: arrays of the grid's size, levelCount levels ascending
// within the magnitude range, levelCount + 1 colours, and a band for every magnitude.
void checkField(const quivera::VectorField& f) {
    const int rows = f.ySteps + 1;
    const int columns = f.xSteps + 1;
    if (f.xSteps < 1 || f.ySteps < 1 || f.xSteps > kFuzzLimits.maxGridSteps ||
        f.ySteps > kFuzzLimits.maxGridSteps) {
        std::abort();
    }
    for (const auto& shape : {std::pair(f.vectors.rows(), f.vectors.columns()),
                              std::pair(f.magnitudes.rows(), f.magnitudes.columns()),
                              std::pair(f.angles.rows(), f.angles.columns()),
                              std::pair(f.visible.rows(), f.visible.columns())}) {
        if (shape != std::pair(rows, columns)) std::abort();
    }
    if (f.levelCount < 0 || f.levelCount > quivera::kMaxLevelCount ||
        static_cast<int>(f.levels.size()) != f.levelCount ||
        static_cast<int>(f.colors.size()) != f.levelCount + 1) {
        std::abort();
    }
    if (std::isfinite(f.minMagnitude) && std::isfinite(f.maxMagnitude) &&
        f.minMagnitude <= f.maxMagnitude) {
        for (int k = 0; k < f.levelCount; ++k) {
            if (!(f.levels[k] >= f.minMagnitude && f.levels[k] <= f.maxMagnitude)) std::abort();
            if (k > 0 && !(f.levels[k - 1] <= f.levels[k])) std::abort();
        }
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int band = quivera::bandOf(f, f.magnitudes[i][j]);
            if (band < 0 || band > f.levelCount) std::abort();
        }
    }
}

float fraction(const std::uint8_t* data, std::size_t size, std::size_t back) {
    return back < size ? static_cast<float>(data[size - 1 - back]) / 255.0f : 0.5f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quivera::RandomSource random;
    quivera::VectorField field;
    field.random = &random;
    if (!quivera::initializeField(field).ok) std::abort();
    const Snapshot before(field);

    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) return 0;  // older C libraries refuse a buffer of no bytes
    const quivera::FieldResult read = quivera::readFieldFile(field, file, kFuzzLimits);
    std::fclose(file);
    if (!read.ok) {
        if (read.message.empty() || !Snapshot(field).same(before)) std::abort();
        return 0;
    }
    checkField(field);

    // Sampled again on a domain, grid and probability of the input's choosing.
    const float x0 = -4.0f + 8.0f * fraction(data, size, 0);
    const float y0 = -4.0f + 8.0f * fraction(data, size, 1);
    const float probability = fraction(data, size, 2);
    const auto xSteps = static_cast<std::int16_t>(1 + data[0] % kFuzzLimits.maxGridSteps);
    if (!quivera::resample(field, xSteps, field.ySteps, x0, x0 + 0.01f + fraction(data, size, 3),
                           y0, y0 + 0.01f + fraction(data, size, 4), probability)
             .ok) {
        std::abort();
    }
    quivera::updateLevels(field, true);
    checkField(field);
    return 0;
}

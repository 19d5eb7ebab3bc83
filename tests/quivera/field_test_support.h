#pragma once
// Helpers for the field tests: a snapshot to show that a refused operation changed
// nothing, a field with a generator of its own, field files in a scratch folder, and
// a cap on the address space so that a huge grid cannot be allocated on any machine.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "quivera/field/field_setup.h"
#include "quivera/field/vector_field.h"
#include "tests/support/temp_dir.h"

namespace quivera::test {

struct FieldSnapshot {
    float xMin, xMax, yMin, yMax, c0, arrowDx, arrowDy, minMagnitude, maxMagnitude, legendFraction,
        probability;
    int xSteps, ySteps, levelCount, xProgramLength, yProgramLength;
    std::vector<gdi::ColorWord> colors;
    std::vector<float> levels;
    std::string xFormula, yFormula;
    const void* vectorsAddress;
    std::vector<float> magnitudes;
    std::vector<std::uint8_t> visible;
    std::uint32_t randomState;

    explicit FieldSnapshot(const VectorField& f)
        : xMin(f.xMin),
          xMax(f.xMax),
          yMin(f.yMin),
          yMax(f.yMax),
          c0(f.c0),
          arrowDx(f.arrowDx),
          arrowDy(f.arrowDy),
          minMagnitude(f.minMagnitude),
          maxMagnitude(f.maxMagnitude),
          legendFraction(f.legendFraction),
          probability(f.probability),
          xSteps(f.xSteps),
          ySteps(f.ySteps),
          levelCount(f.levelCount),
          xProgramLength(f.xProgramLength),
          yProgramLength(f.yProgramLength),
          colors(f.colors),
          levels(f.levels),
          xFormula(f.xFormula),
          yFormula(f.yFormula),
          vectorsAddress(f.vectors.empty() ? nullptr : f.vectors[0]),
          randomState(f.random->state()) {
        for (int i = 0; i < f.magnitudes.rows(); ++i) {
            magnitudes.insert(magnitudes.end(), f.magnitudes[i],
                              f.magnitudes[i] + f.magnitudes.columns());
            visible.insert(visible.end(), f.visible[i], f.visible[i] + f.visible.columns());
        }
    }

    bool operator==(const FieldSnapshot& o) const {
        return std::memcmp(&xMin, &o.xMin, sizeof(float) * 11) == 0 && xSteps == o.xSteps &&
               ySteps == o.ySteps && levelCount == o.levelCount &&
               xProgramLength == o.xProgramLength && yProgramLength == o.yProgramLength &&
               colors == o.colors && levels == o.levels && xFormula == o.xFormula &&
               yFormula == o.yFormula && vectorsAddress == o.vectorsAddress &&
               magnitudes.size() == o.magnitudes.size() &&
               std::memcmp(magnitudes.data(), o.magnitudes.data(),
                           magnitudes.size() * sizeof(float)) == 0 &&
               visible == o.visible && randomState == o.randomState;
    }
};

// A field started as the program starts it, drawing from a generator of its own so
// that tests do not depend on each other.
struct TestField {
    RandomSource random;
    VectorField field;

    TestField() {
        field.random = &random;
        EXPECT_TRUE(initializeField(field).ok);
    }
};

// A scratch folder for files, removed with everything in it: the shared temporary
// folder, with file(name, content) writing a file there.
class ScratchFolder : public TempDir {
public:
    using TempDir::file;
    std::string file(const std::string& name, const std::string& content) const {
        return write(name, content);
    }
};

// Caps the address space at what the process uses now plus 1 GiB while it lives, so
// that a grid of gigabytes cannot be allocated whatever the machine's memory.
class AddressSpaceCap {
public:
    AddressSpaceCap() {
        getrlimit(RLIMIT_AS, &saved_);
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        rlimit capped = saved_;
        capped.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                          (rlim_t{1} << 30);
        active_ = pages > 0 && setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap() {
        if (active_) setrlimit(RLIMIT_AS, &saved_);
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    bool active_ = false;
};

#if defined(__SANITIZE_ADDRESS__)
#define QUIVERA_SKIP_WITHOUT_ADDRESS_CAP() \
    GTEST_SKIP() << "the address sanitizer needs an uncapped address space"
#else
#define QUIVERA_SKIP_WITHOUT_ADDRESS_CAP() (void)0
#endif

}  // namespace quivera::test

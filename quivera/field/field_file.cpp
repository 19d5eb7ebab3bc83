#include "quivera/field/field_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "quivera/field/field_file_section.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/field/text_scanner.h"

namespace quivera {
namespace {

bool readCount(TextScanner& scanner, long low, long high, long& value) {
    return scanner.readInteger(value) && value >= low && value <= high;
}

// Closes the file on every path out of readFieldFile.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

FieldResult parseFieldFile(std::FILE* file, FieldFileContents& contents,
                           const FieldFileLimits& limits) {
    TextScanner scanner(file);
    long xSteps = 0;
    long ySteps = 0;
    float c0 = 0.0f;
    long levelCount = 0;
    // Grid counts are 16-bit: a larger count would wrap around, so it is refused.
    const long maxSteps = std::min(limits.maxGridSteps, kMaxGridSteps);
    if (!readCount(scanner, 1, maxSteps, xSteps) || !readCount(scanner, 1, maxSteps, ySteps) ||
        !scanner.readReal(c0) || !(c0 > 0.0f && c0 <= 1.0f) ||
        !readCount(scanner, 0, kMaxLevelCount, levelCount)) {
        return FieldResult::failure(kBadFileFormat);
    }
    std::vector<gdi::ColorWord> colors;
    colors.reserve(static_cast<std::size_t>(levelCount) + 1);
    for (long k = 0; k <= levelCount; ++k) {
        long red = 0;
        long green = 0;
        long blue = 0;
        if (!readCount(scanner, 0, 255, red) || !readCount(scanner, 0, 255, green) ||
            !readCount(scanner, 0, 255, blue)) {
            return FieldResult::failure(kBadFileFormat);
        }
        colors.push_back(
            gdi::rgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)));
    }
    if (std::ferror(file)) return FieldResult::failure(kBadFileFormat);
    contents.xSteps = static_cast<std::int16_t>(xSteps);
    contents.ySteps = static_cast<std::int16_t>(ySteps);
    contents.c0 = c0;
    contents.levelCount = static_cast<std::int16_t>(levelCount);
    contents.colors = std::move(colors);
    return FieldResult::success();
}

FieldResult readFieldFile(VectorField& field, const char* path) {
    FileCloser closer{std::fopen(path, "r")};
    if (closer.file == nullptr) {
        const int error = errno;
        return FieldResult::failure(std::string("cannot open ") + path + ": " +
                                    std::strerror(error));
    }
    return readFieldFile(field, closer.file);
}

FieldResult readFieldFile(VectorField& field, std::FILE* file, const FieldFileLimits& limits) try {
    FieldFileContents contents;
    FieldResult parsed = parseFieldFile(file, contents, limits);
    if (!parsed) return parsed;
    FieldSection section;
    std::string why;
    if (!parseFieldSection(file, section, why)) return FieldResult::failure(kBadFileFormat);
    CheckedFormulas formulas;
    if (!checkFieldSection(section, contents, formulas))
        return FieldResult::failure(kBadFileFormat);

    GridReservation reservation;
    FieldResult reserved = reserveGrid(field, contents.xSteps, contents.ySteps, reservation);
    if (!reserved) return reserved;

    field.c0 = contents.c0;
    field.levelCount = contents.levelCount;
    field.colors = std::move(contents.colors);
    const SampleDomain domain = takeFieldSection(field, section, formulas);
    resampleReserved(field, reservation, contents.xSteps, contents.ySteps, domain.xMin, domain.xMax,
                     domain.yMin, domain.yMax, domain.probability);
    updateLevels(field, false);
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return FieldResult::failure("not enough memory to read the file");
}

}  // namespace quivera

/*
 * Reads a field from an open stream in two stages, first the plain numbers and then an optional
 * section of parameters, and touches the field only once both have been accepted. FieldFileParser
 * turns the first stage into a FieldFileContents or a one-line refusal. The section parser then
 * goes on from the same stream position, so the two must run in that order. Next the formulas are
 * checked and the new grid is reserved. Only then are the values stored, the grid sampled and the
 * levels recomputed.
 */
#include "quivera/field/field_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/base/byte_order_mark.h"
#include "platform/base/input_file.h"
#include "quivera/field/field_file_section.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/field/text_scanner.h"

namespace quivera {
namespace {

constexpr const char* kChannelNames[] = {"red", "green", "blue"};

// A refusal of the checks in one line: the message, and the first line of why and where
// ("bad function for X: unknown name 'qq' at character 5").
std::string checkedText(const FieldResult& checked) {
    // Only the first line of the detail is kept; with no line break in it, find gives npos and
    // substr keeps the whole.
    if (checked.detail.empty()) return checked.message;
    return checked.message + ": " + checked.detail.substr(0, checked.detail.find('\n'));
}

// Closes the file on every path out of readFieldFile.
struct FileCloser {
    // Null when the open failed, which is why the destructor tests it before fclose.
    std::FILE* file;
    ~FileCloser() {
        if (file != nullptr) std::fclose(file);
    }
};

// Reads the items of a field file one by one; the first that is missing, malformed or
// out of range ends the reading with a detail that names its line, the item and what
// was wrong.
class FieldFileParser {
public:
    explicit FieldFileParser(std::FILE* file) : scanner_(file) {}

    // The number is stored before its range is tested, so after false value may hold one that is
    // out of range; callers use it only after true.
    bool readCount(const std::string& item, long low, long high, long& value) {
        if (!scanner_.readInteger(value)) return refuse(item, "a whole number");
        if (value >= low && value <= high) return true;
        return outOfRange(item, "from " + std::to_string(low) + " to " + std::to_string(high));
    }

    bool readC0(float& value) {
        const std::string item = "C0, the arrow length factor";
        if (!scanner_.readReal(value)) return refuse(item, "a number");
        // Written as the accepted range, so that a NaN, which fails both comparisons, is refused
        // too.
        if (value > 0.0f && value <= 1.0f) return true;
        return outOfRange(item, "greater than 0 and at most 1");
    }

    // The grid just read has at most kMaxGridPoints points.
    bool gridFits(long xSteps, long ySteps) {
        // The qualifier is needed: a bare gridFits would find this method and call itself. 4095 x
        // 4095 intervals make 4096 x 4096 = 16777216 points and just fit; one more step along
        // either axis is refused.
        if (quivera::gridFits(xSteps, ySteps)) return true;
        detail_ = at() + "a grid of " + std::to_string(xSteps + 1) + " x " +
                  std::to_string(ySteps + 1) + " points is too large (at most " +
                  std::to_string(kMaxGridPoints) + " points)";
        return false;
    }

    const std::string& detail() const { return detail_; }

private:
    // Tells a file that stops too early from one with the wrong word in it; only the second has a
    // word to quote. Returns false so that a reader can return the refusal directly.
    bool refuse(const std::string& item, const char* kind) {
        if (scanner_.atEnd()) {
            detail_ = scanner_.sawText() ? "the file ends before " + item : "the file is empty";
        } else {
            detail_ =
                at() + "expected " + item + " (" + kind + "), found '" + scanner_.found() + "'";
        }
        return false;
    }
    bool outOfRange(const std::string& item, const std::string& range) {
        // "M, the number of ...," closes its apposition before the verb.
        const char* comma = item.find(',') != std::string::npos ? "," : "";
        detail_ = at() + item + comma + " must be " + range + ", not " + scanner_.found();
        return false;
    }
    std::string at() const { return "line " + std::to_string(scanner_.line()) + ": "; }

    TextScanner scanner_;
    std::string detail_;
};

}  // namespace

FieldResult parseFieldFile(std::FILE* file, FieldFileContents& contents,
                           const FieldFileLimits& limits) {
    // Must come before the first number is read, or the mark would be taken for the start of M.
    base::skipByteOrderMark(file);
    FieldFileParser parser(file);
    long xSteps = 0;
    long ySteps = 0;
    float c0 = 0.0f;
    long levelCount = 0;
    // Grid counts are 16-bit: a larger count would wrap around, so it is refused.
    const long maxSteps = std::min(limits.maxGridSteps, kMaxGridSteps);
    // The stream's error flag is asked first, because a failed read looks like the end of the file
    // and would otherwise be reported as a file that is too short.
    const auto fail = [&] {
        if (std::ferror(file))
            return FieldResult::failure(kBadFileFormat, "the file cannot be read");
        return FieldResult::failure(kBadFileFormat, parser.detail());
    };
    // Follows the order of the items in the file, and the first false stops the rest. The grid's
    // size is tested only after both counts are known to be in range, which keeps the product
    // within a long.
    if (!parser.readCount("M, the number of grid intervals along x", 1, maxSteps, xSteps) ||
        !parser.readCount("N, the number of grid intervals along y", 1, maxSteps, ySteps) ||
        !parser.gridFits(xSteps, ySteps) || !parser.readC0(c0) ||
        !parser.readCount("n, the number of levels", 0, kMaxLevelCount, levelCount)) {
        return fail();
    }
    std::vector<gdi::ColorWord> colors;
    // n levels separate n + 1 bands, so even n = 0 reads one colour.
    colors.reserve(static_cast<std::size_t>(levelCount) + 1);
    for (long k = 0; k <= levelCount; ++k) {
        long channels[3] = {};
        for (int c = 0; c < 3; ++c) {
            // Counted from 1 for the reader: with 9 levels the first item is "the red of colour 1
            // of 10".
            const std::string item = std::string("the ") + kChannelNames[c] + " of colour " +
                                     std::to_string(k + 1) + " of " +
                                     std::to_string(levelCount + 1);
            if (!parser.readCount(item, 0, 255, channels[c])) return fail();
        }
        colors.push_back(gdi::rgb(static_cast<int>(channels[0]), static_cast<int>(channels[1]),
                                  static_cast<int>(channels[2])));
    }
    // A read error just after a digit can end the last number as the end of the file would, so a
    // cut-off value could pass its range check; the flag is tested once more before anything is
    // handed over.
    if (std::ferror(file)) return fail();
    // The casts lose nothing, as the counts were held to 32767 and 99 above. contents is filled
    // only here, so a failed parse leaves it as it was.
    contents.xSteps = static_cast<std::int16_t>(xSteps);
    contents.ySteps = static_cast<std::int16_t>(ySteps);
    contents.c0 = c0;
    contents.levelCount = static_cast<std::int16_t>(levelCount);
    contents.colors = std::move(colors);
    return FieldResult::success();
}

FieldResult readFieldFile(VectorField& field, const char* path) {
    // A named pipe or a device would keep the open waiting.
    if (std::string why = base::notAFileReason(path); !why.empty())
        return FieldResult::failure(std::move(why));
    FileCloser closer{std::fopen(path, "r")};
    if (closer.file == nullptr) return FieldResult::failure(std::strerror(errno));
    // A folder opens, but reading it fails.
    struct stat status {};
    // When fstat itself fails the reading goes on, and any trouble shows up there.
    if (fstat(fileno(closer.file), &status) == 0 && S_ISDIR(status.st_mode))
        return FieldResult::failure(std::strerror(EISDIR));
    return readFieldFile(field, closer.file);
}

FieldResult readFieldFile(VectorField& field, std::FILE* file, const FieldFileLimits& limits) try {
    FieldFileContents contents;
    FieldResult parsed = parseFieldFile(file, contents, limits);
    if (!parsed) return parsed;
    FieldSection section;
    std::string why;
    // Succeeds with section.present false when no section follows; the check and the taking below
    // then leave the field's own parameters in force.
    if (!parseFieldSection(file, section, why)) return FieldResult::failure(kBadFileFormat, why);
    CheckedFormulas formulas;
    if (FieldResult checked = checkFieldSection(section, contents, formulas); !checked)
        return FieldResult::failure(kBadFileFormat, "the parameters: " + checkedText(checked));

    GridReservation reservation;
    // Done before the first assignment to the field, so that a grid that cannot be had returns
    // with C0, level count and colours still the old ones.
    FieldResult reserved = reserveGrid(field, contents.xSteps, contents.ySteps, reservation);
    if (!reserved) return reserved;

    // Has to precede takeFieldSection, which may replace it: a C0 of 2.5 is saved as 1 among the
    // plain numbers and as "c0 2.5" in the section, and the later assignment wins.
    field.c0 = contents.c0;
    field.levelCount = contents.levelCount;
    field.colors = std::move(contents.colors);
    const SampleDomain domain = takeFieldSection(field, section, formulas);
    // Comes after the formulas have been taken, so that the samples are those of the new programs.
    resampleReserved(field, reservation, contents.xSteps, contents.ySteps, domain.xMin, domain.xMax,
                     domain.yMin, domain.yMax, domain.probability);
    // Works from the new samples, so it must follow the resampling; false keeps the colours just
    // read.
    updateLevels(field, false);
    return FieldResult::success();
} catch (const std::bad_alloc&) {
    return FieldResult::failure("not enough memory to read the file");
}

}  // namespace quivera

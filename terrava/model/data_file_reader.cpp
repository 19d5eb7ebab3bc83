#include "terrava/model/data_file_reader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "platform/base/byte_order_mark.h"
#include "platform/base/c_number.h"
#include "terrava/model/grid_limits.h"

namespace terrava {
namespace {

// Hands out the data lines of a text one at a time, with their line numbers.
class DataLines {
public:
    explicit DataLines(std::string_view text) : text_(base::withoutByteOrderMark(text)) {}

    // The next line that is neither empty nor a comment ("/" as its very first
    // character), copied so that it ends in a NUL; false at the end of the text.
    bool readDataLine(std::string& line) {
        std::string_view raw;
        while (nextLine(raw)) {
            if (raw.empty() || raw.front() == '/') continue;
            line.assign(raw);
            return true;
        }
        return false;
    }

    // The number of the line read last (1 = first); after the end of the
    // text, the number the next line would have.
    int lineNumber() const { return atEnd_ ? number_ + 1 : number_; }

private:
    bool nextLine(std::string_view& line) {
        if (pos_ >= text_.size()) {
            atEnd_ = true;
            return false;
        }
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(pos_, stop - pos_);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++number_;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
    bool atEnd_ = false;
};

// Reads up to count integers the way "%d %d ..." does in the C locale:
// blanks skipped before each, an optional sign, decimal digits; reading stops
// at the first text that is not such a number, and at a number beyond the int
// range. Returns how many were stored; the others keep their content.
int scanInts(const char* s, int* out, int count) {
    for (int n = 0; n < count; ++n) {
        const char* end = nullptr;
        const long v = base::readIntegerPrefix(s, &end);
        if (end == s || v < INT_MIN || v > INT_MAX) return n;
        out[n] = static_cast<int>(v);
        s = end;
    }
    return count;
}

// Reads one real the way "%lf" does in the C locale, whatever locale the
// program runs in: the decimal separator is always ".". Returns where the
// number ends, or nullptr (out unchanged) when the text is not a number.
const char* scanDouble(const char* s, double& out) {
    const char* end = nullptr;
    const double v = base::readRealPrefix(s, &end);
    if (end == s) return nullptr;
    out = v;
    return end;
}

std::string nodeExpected(int ix, int iy) {
    return "the value of node (" + std::to_string(ix) + ", " + std::to_string(iy) +
           "), a finite number";
}

std::string colorExpected(int k, int levelCount) {
    return "colour line " + std::to_string(k + 1) + " of " + std::to_string(levelCount + 1) +
           ": red green blue";
}

// The data lines of the file, read in order; the first line that fails ends
// the read with its number and what was expected there.
class Reader {
public:
    explicit Reader(std::string_view text) : lines_(text) {}

    // A line holding the count integers it must supply, passing check.
    template <typename Check>
    bool ints(int* out, int count, Check check, std::string_view expected) {
        if (!lines_.readDataLine(line_)) return ended(expected);
        if (scanInts(line_.c_str(), out, count) == count && check()) return true;
        return fail(expected);
    }

    // A line holding two finite reals, the first below the second, whose
    // span is finite too (every node must lie at a finite place).
    bool range(double& low, double& high, std::string_view expected) {
        if (!lines_.readDataLine(line_)) return ended(expected);
        const char* rest = scanDouble(line_.c_str(), low);
        if (rest != nullptr && scanDouble(rest, high) != nullptr) {
            if (low < high && std::isfinite(high - low)) return true;
        }
        return fail(expected);
    }

    // Colour line k: the components it supplies replace those in rgb.
    bool color(int* rgb, int k, int levelCount) {
        if (!lines_.readDataLine(line_)) return ended(colorExpected(k, levelCount));
        scanInts(line_.c_str(), rgb, 3);
        return true;
    }

    // The value of node (ix, iy): a finite real.
    bool value(double& out, int ix, int iy) {
        if (!lines_.readDataLine(line_)) return ended(nodeExpected(ix, iy));
        double v = 0;
        if (scanDouble(line_.c_str(), v) == nullptr || !std::isfinite(v))
            return fail(nodeExpected(ix, iy));
        out = v;
        return true;
    }

    int lineNumber() const { return lines_.lineNumber(); }

    GridReadResult failure() const {
        GridReadResult r;
        r.reason = kWrongFileFormat;
        r.line = failedLine_;
        r.detail = detail_;
        return r;
    }

private:
    bool ended(std::string_view expected) {
        failedLine_ = lines_.lineNumber();
        detail_ = "the file ends; expected " + std::string(expected);
        return false;
    }
    bool fail(std::string_view expected) {
        failedLine_ = lines_.lineNumber();
        detail_ = "expected " + std::string(expected);
        return false;
    }

    DataLines lines_;
    std::string line_;
    int failedLine_ = 0;
    std::string detail_;
};

GridReadResult failure(std::string reason, int line = 0) {
    GridReadResult r;
    r.reason = std::move(reason);
    r.line = line;
    return r;
}

GridReadResult read(std::string_view text, const GridLimits& limits) {
    Reader reader(text);
    GridReadResult result;
    GridFunction& g = result.grid;

    int size[2] = {0, 0};
    if (!reader.ints(
            size, 2, [&] { return size[0] > 0 && size[1] > 0; },
            "the drawing size: width and height in pixels, both above 0")) {
        return reader.failure();
    }
    const int sizeLine = reader.lineNumber();
    if (!reader.range(g.xMin, g.xMax, "the x range: xMin xMax, finite, xMin below xMax") ||
        !reader.range(g.yMin, g.yMax, "the y range: yMin yMax, finite, yMin below yMax")) {
        return reader.failure();
    }
    int levelCount = 0;
    if (!reader.ints(
            &levelCount, 1, [&] { return levelCount >= 1; }, "the number of levels, at least 1")) {
        return reader.failure();
    }
    if (size[0] > limits.maxDrawingSide || size[1] > limits.maxDrawingSide ||
        static_cast<std::int64_t>(size[0]) * size[1] > limits.maxDrawingPixels) {
        return failure("The drawing size " + std::to_string(size[0]) + " x " +
                           std::to_string(size[1]) + " is too large (at most " +
                           std::to_string(limits.maxDrawingSide) + " pixels a side and " +
                           std::to_string(limits.maxDrawingPixels) + " pixels in all).",
                       sizeLine);
    }
    if (levelCount > limits.maxLevels) {
        return failure("Too many levels: " + std::to_string(levelCount) + " (at most " +
                           std::to_string(limits.maxLevels) + ").",
                       reader.lineNumber());
    }
    g.windowWidth = size[0];
    g.windowHeight = size[1];

    // Colour lines: a component the line does not supply keeps the previous
    // line's (0 before the first); each is cut to its low 8 bits.
    std::vector<gdi::ColorWord> colors;
    int rgb[3] = {0, 0, 0};
    for (int k = 0; k <= levelCount; ++k) {
        if (!reader.color(rgb, k, levelCount)) return reader.failure();
        colors.push_back(gdi::rgb(rgb[0], rgb[1], rgb[2]));
    }

    int counts[2] = {0, 0};
    if (!reader.ints(
            counts, 2, [&] { return counts[0] >= 2 && counts[1] >= 2; },
            "the node counts along x and y, each at least 2")) {
        return reader.failure();
    }
    if (static_cast<std::int64_t>(counts[0]) * counts[1] > limits.maxNodes) {
        return failure("The grid of " + std::to_string(counts[0]) + " x " +
                           std::to_string(counts[1]) + " nodes is too large (at most " +
                           std::to_string(limits.maxNodes) + " nodes).",
                       reader.lineNumber());
    }
    if (!g.allocate(counts[0], counts[1], levelCount)) throw std::bad_alloc();
    g.colors = std::move(colors);

    for (int ix = 0; ix < counts[0]; ++ix) {
        double* column = g.values[ix];
        for (int iy = 0; iy < counts[1]; ++iy) {
            if (!reader.value(column[iy], ix, iy)) return reader.failure();
        }
    }
    g.computeLevels();
    result.ok = true;
    return result;
}

}  // namespace

GridReadResult readGridFile(std::string_view text, const GridLimits& limits) {
    try {
        return read(text, limits);
    } catch (const std::bad_alloc&) {
        return failure("Not enough memory to read this file.");
    }
}

}  // namespace terrava

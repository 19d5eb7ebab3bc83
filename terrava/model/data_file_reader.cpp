#include "terrava/model/data_file_reader.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <new>
#include <string>

#include "terrava/model/grid_limits.h"

namespace terrava {
namespace {

// Hands out the data lines of a text one at a time.
class DataLines {
public:
    explicit DataLines(std::string_view text) : text_(text) {}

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

private:
    bool nextLine(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(pos_, stop - pos_);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads up to count integers the way "%d %d ..." does: blanks skipped before
// each, an optional sign, decimal digits; reading stops at the first text
// that is not such a number, and a number beyond the int range stops it too.
// Returns how many were stored; the others keep their content.
int scanInts(const char* s, int* out, int count) {
    for (int n = 0; n < count; ++n) {
        while (isBlank(*s)) ++s;
        bool negative = false;
        if (*s == '+' || *s == '-') negative = *s++ == '-';
        if (*s < '0' || *s > '9') return n;
        std::int64_t v = 0;
        while (*s >= '0' && *s <= '9') {
            v = v * 10 + (*s++ - '0');
            if (v > 2'147'483'648LL) return n;
        }
        if (negative) v = -v;
        if (v > 2'147'483'647LL) return n;
        out[n] = static_cast<int>(v);
    }
    return count;
}

// Reads one real the way "%lf" does in the C locale, whatever locale the
// program runs in: the decimal separator is always ".". Returns where the
// number ends, or nullptr (out unchanged) when the text is not a number.
const char* scanDouble(const char* s, double& out) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double v = strtod_l(s, &end, cLocale);
    if (end == s) return nullptr;
    out = v;
    return end;
}

// Reads a line holding exactly the count numbers it must supply.
bool readInts(DataLines& lines, std::string& line, int* out, int count) {
    return lines.readDataLine(line) && scanInts(line.c_str(), out, count) == count;
}

bool readRange(DataLines& lines, std::string& line, double& low, double& high) {
    if (!lines.readDataLine(line)) return false;
    const char* rest = scanDouble(line.c_str(), low);
    if (rest == nullptr || scanDouble(rest, high) == nullptr) return false;
    // An infinite or NaN end, or a span too wide for a double, would put every
    // node at an infinite or undefined place.
    const double span = high - low;
    return low < high && span - span == 0;
}

GridReadResult failure(std::string reason) {
    GridReadResult r;
    r.reason = std::move(reason);
    return r;
}

GridReadResult read(std::string_view text, const GridLimits& limits) {
    DataLines lines(text);
    std::string line;
    GridReadResult result;
    GridFunction& g = result.grid;

    int size[2] = {0, 0};
    int levelCount = 0;
    if (!readInts(lines, line, size, 2) || !readRange(lines, line, g.xMin, g.xMax) ||
        !readRange(lines, line, g.yMin, g.yMax) || !readInts(lines, line, &levelCount, 1) ||
        size[0] <= 0 || size[1] <= 0 || levelCount < 1) {
        return failure(kWrongFileFormat);
    }
    if (size[0] > limits.maxDrawingSide || size[1] > limits.maxDrawingSide ||
        static_cast<std::int64_t>(size[0]) * size[1] > limits.maxDrawingPixels) {
        return failure("The drawing size " + std::to_string(size[0]) + " x " + std::to_string(size[1]) +
                       " is too large (at most " + std::to_string(limits.maxDrawingSide) +
                       " pixels a side and " + std::to_string(limits.maxDrawingPixels) + " pixels in all).");
    }
    if (levelCount > limits.maxLevels) {
        return failure("Too many levels: " + std::to_string(levelCount) + " (at most " +
                       std::to_string(limits.maxLevels) + ").");
    }
    g.windowWidth = size[0];
    g.windowHeight = size[1];

    // Colour lines: a component the line does not supply keeps the previous
    // line's (0 before the first); each is cut to its low 8 bits.
    std::vector<gdi::ColorWord> colors;
    int rgb[3] = {0, 0, 0};
    for (int k = 0; k <= levelCount; ++k) {
        if (!lines.readDataLine(line)) return failure(kWrongFileFormat);
        scanInts(line.c_str(), rgb, 3);
        colors.push_back(gdi::rgb(rgb[0], rgb[1], rgb[2]));
    }

    int counts[2] = {0, 0};
    if (!readInts(lines, line, counts, 2) || counts[0] < 2 || counts[1] < 2) return failure(kWrongFileFormat);
    if (static_cast<std::int64_t>(counts[0]) * counts[1] > limits.maxNodes) {
        return failure("The grid of " + std::to_string(counts[0]) + " x " + std::to_string(counts[1]) +
                       " nodes is too large (at most " + std::to_string(limits.maxNodes) + " nodes).");
    }
    if (!g.allocate(counts[0], counts[1], levelCount)) throw std::bad_alloc();
    g.colors = std::move(colors);

    for (int ix = 0; ix < counts[0]; ++ix) {
        double* column = g.values[ix];
        for (int iy = 0; iy < counts[1]; ++iy) {
            if (!lines.readDataLine(line) || !scanDouble(line.c_str(), column[iy])) {
                return failure(kWrongFileFormat);
            }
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

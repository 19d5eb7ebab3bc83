#include "isoline/model/mesh_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string_view>

#include "isoline/model/line_reader.h"
#include "platform/base/byte_order_mark.h"
#include "platform/base/c_number.h"
#include "platform/base/parallel.h"
#include "platform/base/pixel_allocator.h"
#include "platform/base/usable_cores.h"

namespace isoline {

namespace {

// Memory is reserved for at most this many numbers before they are read, so that a header
// asking for a huge mesh fails at the end of a short file rather than at the allocation.
constexpr std::size_t reserveCap = std::size_t{1} << 20;

struct ReadError {
    std::string reason;
};

// The start of a line for a message: printable, short.
std::string quoted(const char* text) {
    std::string shown(1, '\'');
    for (const char* p = text; *p != '\0' && shown.size() < 25; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (std::strlen(text) + 1 > shown.size()) {
        shown += "...";
    }
    shown += '\'';
    return shown;
}

std::string shortNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// byRow[j * columns + i] = value i * rows + j of the pieces (reserveCap values each) for the
// rows j in [rowBegin, rowEnd), in tiles that keep both sides in the cache.
void transposeInto(const std::vector<std::vector<float>>& pieces, std::size_t columns,
                   std::size_t rows, std::size_t rowBegin, std::size_t rowEnd, float* byRow) {
    constexpr std::size_t tile = 64;
    for (std::size_t i0 = 0; i0 < columns; i0 += tile) {
        const std::size_t i1 = std::min(columns, i0 + tile);
        for (std::size_t j0 = rowBegin; j0 < rowEnd; j0 += tile) {
            const std::size_t j1 = std::min(rowEnd, j0 + tile);
            for (std::size_t i = i0; i < i1; ++i) {
                for (std::size_t j = j0; j < j1; ++j) {
                    const std::size_t n = i * rows + j;
                    byRow[j * columns + i] = pieces[n / reserveCap][n % reserveCap];
                }
            }
        }
    }
}

// The same for all rows, in parts of rows on `threads` threads (0: two where the mesh is
// large and there are processors to spare).
void transposeInto(const std::vector<std::vector<float>>& pieces, std::size_t columns,
                   std::size_t rows, std::vector<float>& byRow, int threads) {
    const int parts = static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(base::threadCountFor(
            threads, static_cast<double>(columns) * static_cast<double>(rows), 1 << 16, 2)),
        rows));
    base::runTasks(parts, parts, [&](int part, int) {
        transposeInto(pieces, columns, rows, rows * static_cast<std::size_t>(part) / parts,
                      rows * static_cast<std::size_t>(part + 1) / parts, byRow.data());
    });
}

// Below this many bytes a block's second half is parsed on the calling thread too.
constexpr std::size_t threadedSpan = std::size_t{1} << 16;

// The node values of a text of whole lines, one a line.
struct SpanValues {
    std::vector<float, base::PixelAllocator<float>> values;
    bool failed = false;     // the line after the values holds no usable value
    bool notFinite = false;  // and why: a number out of range, or no number at all
    std::string line;        // that line's text
};

// Reads the values of [first, last), which starts at a line and ends with a line feed, up to
// limit values or the first line without one.
void readSpan(const char* first, const char* last, std::size_t limit, SpanValues& out) {
    out.values.clear();
    // A line with a value holds at least a character and its line end, or is cut long.
    out.values.reserve(std::min(limit, static_cast<std::size_t>(last - first) / 2 + 1));
    out.failed = false;
    const char* p = first;
    while (p != last && out.values.size() < limit) {
        // The common line, an optional minus and at most 9 digits with a point among them and
        // then the line end, is read here as readSinglePrefix reads it: the digits as an
        // integer m below 2^24 over 10^k, both exact floats, rounded once by the division.
        {
            const char* q = p + (*p == '-' ? 1 : 0);
            std::uint32_t m = 0;
            int count = 0;
            int k = -1;
            for (; count < 9; ++q) {
                const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
                if (digit < 10) {
                    m = m * 10 + digit;
                    ++count;
                    k += k >= 0 ? 1 : 0;
                } else if (*q == '.' && k < 0) {
                    k = 0;
                } else {
                    break;
                }
            }
            if ((*q == '\n' || *q == '\r') && count > 0 && m < (std::uint32_t{1} << 24)) {
                static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f,
                                                   1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
                const float magnitude = static_cast<float>(m) / powers[k < 0 ? 0 : k];
                out.values.push_back(*p == '-' ? -magnitude : magnitude);
                p = q + (*q == '\r' ? 2 : 1);
                continue;
            }
        }
        const char* next = nullptr;
        const char* lineEnd = scanLine(p, last, next);
        const char* stop = nullptr;
        const float value = base::readSinglePrefix(p, lineEnd, &stop);
        if (stop == p || !std::isfinite(value)) {
            out.failed = true;
            out.notFinite = stop != p;
            out.line.assign(p, lineEnd);
            return;
        }
        out.values.push_back(value);
        p = next;
    }
}

// Node values in the order of the file, in pieces of reserveCap values so that memory grows
// only with what the file really holds and nothing is copied as it grows.
class ValuePieces {
public:
    explicit ValuePieces(std::size_t total) : total(total) {}

    std::size_t size() const { return count; }
    void append(const float* values, std::size_t n) {
        while (n > 0) {
            if (count % reserveCap == 0) {
                pieces.emplace_back().reserve(std::min(total - count, reserveCap));
                base::adviseHugePages(pieces.back().data(),
                                      pieces.back().capacity() * sizeof(float));
            }
            std::vector<float>& piece = pieces.back();
            const std::size_t take = std::min(n, reserveCap - piece.size());
            piece.insert(piece.end(), values, values + take);
            values += take;
            n -= take;
            count += take;
        }
    }
    const std::vector<std::vector<float>>& all() const { return pieces; }

private:
    std::size_t total;
    std::size_t count = 0;
    std::vector<std::vector<float>> pieces;
};

class MeshParser {
public:
    MeshParser(std::streambuf& source, std::size_t blockSize, int threads)
        : lines(source), blockSize(blockSize), threads(threads) {}

    MeshReadResult parse();

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ReadError{"line " + std::to_string(lines.lineNumber()) + ": " + what};
    }
    void nextLine(std::string_view item);
    long readInteger(std::string_view item);
    float readFloat(std::string_view item);
    float parseFloat(std::string_view item) const;
    std::vector<float> readCoordinates(long count, std::string_view axis);
    void readValues(ValuePieces& values, std::size_t total);
    std::string valueReason(const SpanValues& half) const;

    LineReader lines;
    std::size_t blockSize;
    int threads;  // 0: as many as help
};

void MeshParser::nextLine(std::string_view item) {
    if (!lines.next()) {
        if (lines.lineNumber() == 0) {
            throw ReadError{"the file is empty"};
        }
        throw ReadError{"the file ends after line " + std::to_string(lines.lineNumber()) +
                        ", before " + std::string(item)};
    }
}

long MeshParser::readInteger(std::string_view item) {
    nextLine(item);
    const char* text = lines.text();
    const char* end = nullptr;
    errno = 0;
    const long value = base::readIntegerPrefix(text, &end);
    if (end == text) {
        fail("expected " + std::string(item) + " (an integer), found " + quoted(text));
    }
    // The integer is a whole word: 5.7458 is not 5 (a line of an XYZ raster is no header).
    if (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)) == 0) {
        const char* word = end;
        while (*word != '\0' && std::isspace(static_cast<unsigned char>(*word)) == 0) ++word;
        fail("expected " + std::string(item) + " (an integer), found " + quoted(text) + ": " +
             std::string(text, word) + " is not a whole number");
    }
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        fail(std::string(item) + " is out of range");
    }
    return value;
}

float MeshParser::readFloat(std::string_view item) {
    nextLine(item);
    return parseFloat(item);
}

float MeshParser::parseFloat(std::string_view item) const {
    const char* first = lines.begin();
    const char* end = nullptr;
    const float value = base::readSinglePrefix(first, first + lines.length(), &end);
    if (end == first) {
        fail("expected " + std::string(item) + " (a number), found " + quoted(lines.text()));
    }
    if (!std::isfinite(value)) {
        fail(std::string(item) +
             " is not a finite single-precision number: " + quoted(lines.text()));
    }
    return value;
}

// The reason parseFloat gives for the line after the values of half.
std::string MeshParser::valueReason(const SpanValues& half) const {
    return half.notFinite ? "a node value is not a finite single-precision number: " +
                                quoted(half.line.c_str())
                          : "expected a node value (a number), found " + quoted(half.line.c_str());
}

// Reads the values in blocks of whole lines, each cut in two at a line feed (a line starts
// after every line feed) and its halves read at once; the halves are then taken in order, so
// that the first line without a value is the one reported, by its number, and lines after the
// last value needed are not looked at, as when reading line by line.
void MeshParser::readValues(ValuePieces& values, std::size_t total) {
    SpanValues halves[2];
    const bool twoThreads = threads < 1 && base::usableCores() > 1;
    while (values.size() < total) {
        const std::string_view span = lines.wholeLines(blockSize);
        if (span.empty()) {
            // No line feed ahead (the last line, or lines ended by carriage returns alone): a
            // line at a time, until the read-ahead runs low.
            do {
                if (!lines.next()) {
                    throw ReadError{"the file ends after line " +
                                    std::to_string(lines.lineNumber()) + ", after " +
                                    std::to_string(values.size()) + " of " + std::to_string(total) +
                                    " node values"};
                }
                const float value = parseFloat("a node value");
                values.append(&value, 1);
            } while (values.size() < total && lines.held() >= blockSize / 2);
            continue;
        }
        const char* first = span.data();
        const char* last = first + span.size();
        const char* middle = first + span.size() / 2;
        const char* cut = static_cast<const char*>(
                              std::memchr(middle, '\n', static_cast<std::size_t>(last - middle))) +
                          1;
        const std::size_t need = total - values.size();
        // Both halves at once on two threads; on one, the second only when the first leaves
        // values to read.
        if (cut != last &&
            (threads >= 2 || (threads < 1 && twoThreads && span.size() >= threadedSpan))) {
            base::runTasks(2, 2, [&](int half, int) {
                if (half == 0) {
                    readSpan(first, cut, need, halves[0]);
                } else {
                    readSpan(cut, last, need, halves[1]);
                }
            });
        } else {
            readSpan(first, cut, need, halves[0]);
            if (!halves[0].failed && halves[0].values.size() < need) {
                readSpan(cut, last, need, halves[1]);
            } else {
                halves[1] = SpanValues();
            }
        }
        long lineCount = 0;
        for (const SpanValues& half : halves) {
            const std::size_t take = std::min(half.values.size(), total - values.size());
            values.append(half.values.data(), take);
            if (values.size() == total) {
                return;
            }
            if (half.failed) {
                throw ReadError{"line " +
                                std::to_string(lines.lineNumber() + lineCount +
                                               static_cast<long>(half.values.size()) + 1) +
                                ": " + valueReason(half)};
            }
            lineCount += static_cast<long>(half.values.size());
        }
        lines.skipWholeLines(span.size(), lineCount);
    }
}

std::vector<float> MeshParser::readCoordinates(long count, std::string_view axis) {
    std::vector<float> coords;
    coords.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), reserveCap));
    const std::string item = axis == "x" ? "an x coordinate" : "a y coordinate";
    for (long i = 0; i < count; ++i) {
        const float c = readFloat(item);
        if (i > 0 && !(coords.back() < c)) {
            fail(std::string(axis) + " coordinates must be strictly increasing, but " +
                 quoted(lines.text()) + " follows " + shortNumber(coords.back()));
        }
        coords.push_back(c);
    }
    // Positions are computed from the span in single precision: it must be finite too.
    if (!std::isfinite(coords.back() - coords.front())) {
        fail(std::string(axis) + " coordinates from " + shortNumber(coords.front()) + " to " +
             shortNumber(coords.back()) + " span more than single precision holds");
    }
    return coords;
}

MeshReadResult MeshParser::parse() {
    const long levelCount = readInteger("the number of levels");
    if (levelCount < 1) {
        fail("the number of levels must be at least 1, not " + std::to_string(levelCount));
    }
    if (levelCount > maxLevelCount) {
        fail("too many levels (at most " + std::to_string(maxLevelCount) + ")");
    }
    readInteger("the second header line");
    readInteger("the third header line");
    const long nx = readInteger("the highest x index NX");
    if (nx < 1) {
        fail("the highest x index NX must be at least 1, not " + std::to_string(nx));
    }
    if (nx >= INT_MAX) {
        fail("the highest x index NX is out of range");
    }
    const long ny = readInteger("the highest y index NY");
    if (ny < 1) {
        fail("the highest y index NY must be at least 1, not " + std::to_string(ny));
    }
    if (ny >= INT_MAX) {
        fail("the highest y index NY is out of range");
    }
    const std::size_t columns = static_cast<std::size_t>(nx) + 1;
    const std::size_t rows = static_cast<std::size_t>(ny) + 1;
    if (columns * rows > static_cast<std::size_t>(maxNodeCount)) {
        fail("a mesh of " + std::to_string(columns) + " x " + std::to_string(rows) +
             " nodes is too large (at most " + std::to_string(maxNodeCount) + " nodes)");
    }

    std::vector<float> xs = readCoordinates(static_cast<long>(columns), "x");
    std::vector<float> ys = readCoordinates(static_cast<long>(rows), "y");

    // The file lists the values column by column; they are read in that order first, then
    // laid out row by row.
    const std::size_t total = columns * rows;
    ValuePieces pieces(total);
    readValues(pieces, total);
    std::vector<float> byRow;
    byRow.reserve(total);
    base::adviseHugePages(byRow.data(), byRow.capacity() * sizeof(float));
    byRow.resize(total);
    transposeInto(pieces.all(), columns, rows, byRow, threads);
    MeshReadResult result;
    result.levelCount = static_cast<int>(levelCount);
    result.mesh = std::make_unique<Mesh>(std::move(xs), std::move(ys), std::move(byRow));
    return result;
}

}  // namespace

MeshReadResult readMesh(std::istream& in, std::size_t blockSize, int threads) {
    std::streambuf* source = in.rdbuf();
    if (source == nullptr) {
        return MeshReadResult{nullptr, 0, "nothing to read"};
    }
    try {
        base::skipByteOrderMark(*source);
        return MeshParser(*source, blockSize, threads).parse();
    } catch (const ReadError& e) {
        return MeshReadResult{nullptr, 0, e.reason};
    } catch (const std::bad_alloc&) {
        return MeshReadResult{nullptr, 0, "not enough memory for a mesh of this size"};
    } catch (const std::length_error&) {
        return MeshReadResult{nullptr, 0, "not enough memory for a mesh of this size"};
    } catch (const std::ios_base::failure& e) {
        // libstdc++'s file buffer throws on a read error instead of reporting the end.
        return MeshReadResult{nullptr, 0, std::string("cannot read the file: ") + e.what()};
    }
}

MeshReadResult readMeshFile(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return MeshReadResult{nullptr, 0, "is a directory, not a mesh file"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return MeshReadResult{nullptr, 0,
                              "cannot be opened (" + std::string(std::strerror(errno)) + ")"};
    }
    return readMesh(in);
}

}  // namespace isoline

/*
 * Turns the text of a mesh file into a Mesh, or into a reason why there is none. Header numbers
 * and coordinates are taken one line at a time, then the node values in large blocks, and finally
 * the values are turned from column order into row order. All of these steps draw on one
 * LineReader, whose position and line number move forward as they go, so they must run in file
 * order. A failure inside the parser travels as a ReadError, which readMesh catches and turns into
 * the reason of an empty result.
 */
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
#include "isoline/model/mesh_block_scanner.h"
#include "isoline/model/mesh_transpose.h"
#include "platform/base/byte_order_mark.h"
#include "platform/base/c_number.h"
#include "platform/base/input_file.h"
#include "platform/base/parallel.h"
#include "platform/base/pixel_allocator.h"
#include "platform/base/usable_cores.h"

namespace isoline {

namespace {

using namespace mesh_detail;

// Carries a finished message from any depth of the parser to readMesh, the one place that catches
// it.
struct ReadError {
    std::string reason;
};

// The start of a line for a message: printable, short.
std::string quoted(const char* text) {
    std::string shown(1, '\'');
    // The opening quote counts towards the 25, so at most 24 characters of the text are shown.
    for (const char* p = text; *p != '\0' && shown.size() < 25; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    // The 1 stands for the opening quote: 24 characters give 25 against 25 and no dots, 30 give 31
    // against 25 and the dots are added.
    if (std::strlen(text) + 1 > shown.size()) {
        shown += "...";
    }
    shown += '\'';
    return shown;
}

std::string shortNumber(float v) {
    char text[32];
    // At most six significant digits, for messages only; a long case such as -3.40282e+38 fits the
    // buffer with room to spare.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Good for one parse, since reading uses up the source.
class MeshParser {
public:
    MeshParser(std::streambuf& source, std::size_t blockSize, int threads)
        : lines(source), blockSize(blockSize), threads(threads) {}

    MeshReadResult parse();

private:
    // Names the line read last, so it must be called before the reader moves on. Block reading
    // can't use it, because the reader still stands before the block while its lines are examined,
    // and so works out its own number.
    [[noreturn]] void fail(const std::string& what) const {
        throw ReadError{"line " + std::to_string(lines.lineNumber()) + ": " + what};
    }
    void nextLine(std::string_view item);
    long readInteger(std::string_view item);
    float readFloat(std::string_view item);
    // Converts the current line without advancing, so that readValues can fetch the line itself
    // and give its own message when the file ends.
    float parseFloat(std::string_view item) const;
    std::vector<float> readCoordinates(long count, std::string_view axis);
    void readValues(ValuePieces& values, std::size_t total);
    std::string valueReason(const SpanValues& half) const;

    LineReader lines;
    // Bytes asked for per block; half of it is also the read-ahead level below which readValues
    // stops going line by line and tries blocks again.
    std::size_t blockSize;
    int threads;  // 0: as many as help
};

void MeshParser::nextLine(std::string_view item) {
    if (!lines.next()) {
        // No line was ever read, so there is no last line to name.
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
    // Cleared first, or an ERANGE left by an earlier call would be taken for an overflow of this
    // number.
    errno = 0;
    const long value = base::readIntegerPrefix(text, &end);
    if (end == text) {
        fail("expected " + std::string(item) + " (an integer), found " + quoted(text));
    }
    // The integer is a whole word: 5.7458 is not 5 (a line of an XYZ raster is no header).
    if (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)) == 0) {
        // Extends to the next blank so that the message shows the whole word: for "5.7458 3" the
        // number stops at the point, and the message names 5.7458 rather than 5.
        const char* word = end;
        while (*word != '\0' && std::isspace(static_cast<unsigned char>(*word)) == 0) ++word;
        fail("expected " + std::string(item) + " (an integer), found " + quoted(text) + ": " +
             std::string(text, word) + " is not a whole number");
    }
    // Where long is wider than int the comparisons catch values that int can't hold; where both
    // have the same width only errno can tell.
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
    // Both texts must stay word for word what parseFloat builds for "a node value", so that a bad
    // line reads the same whether it was met in a block or on its own.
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
        // This only looks ahead: the reader's position and line number stay put until
        // skipWholeLines below.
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
        // The span has to end in a line feed, so that a search from the middle finds one. For
        // "1\n22\n333\n" (9 bytes) the middle is offset 4, itself a line feed, and the halves are
        // "1\n22\n" and "333\n". With a single line the cut falls on the end and the second half
        // is empty.
        const char* cut = static_cast<const char*>(
                              std::memchr(middle, '\n', static_cast<std::size_t>(last - middle))) +
                          1;
        // Both halves get the full remaining need, as the yield of the first isn't known when the
        // second starts. The surplus is dropped later: with 10 needed and halves of 6 and 7
        // values, 6 and then 4 are taken.
        const std::size_t need = total - values.size();
        // Both halves at once on two threads; on one, the second only when the first leaves
        // values to read.
        if (cut != last &&
            (threads >= 2 || (threads < 1 && twoThreads && span.size() >= threadedSpan))) {
            // Each task writes only its own element of halves, so no lock is needed; both must be
            // finished before the results are used below.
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
                // Emptied because halves outlives the block: values left from the block before
                // would otherwise be appended again.
                halves[1] = SpanValues();
            }
        }
        // Lines of this block in the halves already taken; each good line gives one value, so
        // values count lines.
        long lineCount = 0;
        for (const SpanValues& half : halves) {
            const std::size_t take = std::min(half.values.size(), total - values.size());
            values.append(half.values.data(), take);
            // Tested before the failure, so that a bad line after the last needed value is no
            // error.
            if (values.size() == total) {
                return;
            }
            if (half.failed) {
                // If 100 lines came before the block, the first half gave 40 values and the second
                // 5 before its bad line, that line is 100 + 40 + 5 + 1 = 146.
                throw ReadError{"line " +
                                std::to_string(lines.lineNumber() + lineCount +
                                               static_cast<long>(half.values.size()) + 1) +
                                ": " + valueReason(half)};
            }
            lineCount += static_cast<long>(half.values.size());
        }
        // Reached only when both halves were read to their ends, so lineCount covers the whole
        // span and later line numbers stay right.
        lines.skipWholeLines(span.size(), lineCount);
    }
}

std::vector<float> MeshParser::readCoordinates(long count, std::string_view axis) {
    std::vector<float> coords;
    // The count is only a claim of the header, so the memory set aside before any coordinate has
    // been read is capped; the vector grows past that as lines arrive.
    coords.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), reserveCap));
    const std::string item = axis == "x" ? "an x coordinate" : "a y coordinate";
    for (long i = 0; i < count; ++i) {
        const float c = readFloat(item);
        // Equal neighbours are refused too, as they would make a cell of no width.
        if (i > 0 && !(coords.back() < c)) {
            fail(std::string(axis) + " coordinates must be strictly increasing, but " +
                 quoted(lines.text()) + " follows " + shortNumber(coords.back()));
        }
        coords.push_back(c);
    }
    // Positions are computed from the span in single precision: it must be finite too.
    if (!std::isfinite(coords.back() - coords.front())) {
        // For example -3e38 and 3e38 are both finite, but lie 6e38 apart, beyond the largest float
        // of about 3.4e38.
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
    // The values of these two lines are dropped, yet each must still hold an integer.
    readInteger("the second header line");
    readInteger("the third header line");
    const long nx = readInteger("the highest x index NX");
    if (nx < 1) {
        fail("the highest x index NX must be at least 1, not " + std::to_string(nx));
    }
    // The number of columns is NX + 1, which must fit an int as well.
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
    // NX and NY are highest indices, counted from 0: NX = 3 and NY = 2 make 4 x 3 = 12 nodes.
    const std::size_t columns = static_cast<std::size_t>(nx) + 1;
    const std::size_t rows = static_cast<std::size_t>(ny) + 1;
    // Checked before any array is sized from the header. Both factors are at most INT_MAX, so the
    // product can't wrap in a 64-bit size_t.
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
    // The advice comes between reserve, which leaves the memory unwritten, and resize, which fills
    // it with zeros and so touches its pages for the first time.
    base::adviseHugePages(byRow.data(), byRow.capacity() * sizeof(float));
    byRow.resize(total);
    // With 3 columns and 2 rows, value 3 of the file is column 1, row 1, and lands at 1 * 3 + 1 =
    // 4.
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
        // Must come before the parser reads, or the mark would count as part of the first line and
        // its number would not be recognised.
        base::skipByteOrderMark(*source);
        return MeshParser(*source, blockSize, threads).parse();
    } catch (const ReadError& e) {
        return MeshReadResult{nullptr, 0, e.reason};
    } catch (const std::bad_alloc&) {
        return MeshReadResult{nullptr, 0, "not enough memory for a mesh of this size"};
    } catch (const std::length_error&) {
        // A vector throws this instead of bad_alloc when asked for more elements than it can ever
        // hold.
        return MeshReadResult{nullptr, 0, "not enough memory for a mesh of this size"};
    } catch (const std::ios_base::failure& e) {
        // libstdc++'s file buffer throws on a read error instead of reporting the end.
        return MeshReadResult{nullptr, 0, std::string("cannot read the file: ") + e.what()};
    }
}

MeshReadResult readMeshFile(const std::string& path) {
    // A named pipe or a device would keep the open waiting.
    if (std::string why = base::notAFileReason(path); !why.empty()) {
        return MeshReadResult{nullptr, 0, std::move(why)};
    }
    std::error_code ignored;
    // On Linux a directory can be opened for reading and fails only at the first read, so it is
    // told apart beforehand. If the query itself fails the answer is false, and the open below
    // gives the reason.
    if (std::filesystem::is_directory(path, ignored)) {
        return MeshReadResult{nullptr, 0, "is a directory, not a mesh file"};
    }
    // Binary keeps the bytes as they are in the file, without line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return MeshReadResult{nullptr, 0,
                              "cannot be opened (" + std::string(std::strerror(errno)) + ")"};
    }
    return readMesh(in);
}

}  // namespace isoline

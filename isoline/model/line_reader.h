#pragma once

#include <cstddef>
#include <streambuf>
#include <string_view>
#include <vector>

#include "platform/base/pixel_allocator.h"

// Glossary:
//   line      the characters up to a line end, the line end not included; a last line
//             without a line end still counts
//   line end  a line feed, or a carriage return together with the one character after it
//             (so CR LF is one line end)

namespace isoline {

// The line that starts at first, in text [first, last) whose last character is a line feed:
// returns the end of its characters and sets next to where the next line starts. Within such
// a text every line end lies whole (a carriage return is never the last character), so this
// is LineReader::next's rule without the read-ahead's edges. A line starts after every line
// feed: a line's characters hold none, and a line feed that is not a line end by itself is
// the character after a carriage return or the end of a line cut at kMaxLineLength characters,
// both of which end a line there.
inline const char* scanLine(const char* first, const char* last, const char*& next);

// Reads the lines of a mesh file. A line holds at most kMaxLineLength characters: a longer
// one is cut there and its rest is read as the next line. The source is read ahead in large
// blocks, so what it holds after the reader is done is unspecified.
class LineReader {
public:
    static constexpr int kMaxLineLength = 99;

    explicit LineReader(std::streambuf& source);

    // Reads the next line; false when the input has no characters left.
    bool next();
    // The current line, NUL-terminated.
    const char* text() const;
    // The current line as [begin(), begin() + length()), not NUL-terminated (a NUL within
    // the line counts among its characters); valid until the next call of next().
    const char* begin() const { return lineStart; }
    int length() const { return lineLength; }
    // 1 for the first line read.
    long lineNumber() const { return number; }

    // For reading many lines at once: reads ahead until at least size bytes are held where the
    // input has them (reading size bytes at a time from here on) and returns the whole lines
    // held, from the next line up to and including the last line feed held; empty when no line
    // feed is held. The current line's text stays valid.
    std::string_view wholeLines(std::size_t size);
    // Passes over the first bytes of what wholeLines returned, which hold count whole lines.
    void skipWholeLines(std::size_t bytes, long count);
    // How many bytes are held ahead of the next line.
    std::size_t held() const { return static_cast<std::size_t>(blockEnd - position); }

private:
    bool refill();
    void skipOne();

    std::streambuf& source;
    // What was read ahead of the lines; a large block is taken in huge pages, as the page
    // faults of a fresh one otherwise cost more than reading it.
    std::vector<char, base::PixelAllocator<char>> block;
    std::size_t readSize;  // the bytes asked of the source at a time
    const char* position = nullptr;
    const char* blockEnd = nullptr;
    // A line that lies whole in the block is not copied until text() asks for it.
    mutable char buffer[kMaxLineLength + 1] = {};
    mutable bool copied = true;
    const char* lineStart = buffer;
    int lineLength = 0;
    long number = 0;
};

inline const char* scanLine(const char* first, const char* last, const char*& next) {
    const char* limit =
        last - first > LineReader::kMaxLineLength ? first + LineReader::kMaxLineLength : last;
    const char* p = first;
    while (p != limit && *p != '\n' && *p != '\r') {
        ++p;
    }
    if (p == limit) {
        // Cut at kMaxLineLength characters (limit != last, since last[-1] is a line feed); a
        // line end right after them is still this line's.
        next = *p == '\n' ? p + 1 : *p == '\r' ? p + 2 : p;
    } else {
        next = p + (*p == '\r' ? 2 : 1);
    }
    return p;
}

}  // namespace isoline

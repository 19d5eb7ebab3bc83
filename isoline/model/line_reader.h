#pragma once

#include <streambuf>
#include <vector>

// Glossary:
//   line      the characters up to a line end, the line end not included; a last line
//             without a line end still counts
//   line end  a line feed, or a carriage return together with the one character after it
//             (so CR LF is one line end)

namespace isoline {

// Reads the lines of a mesh file. A line holds at most kMaxLineLength characters: a longer
// one is cut there and its rest is read as the next line. The source is read ahead in large
// blocks, so what it holds after the reader is done is unspecified.
class LineReader {
public:
    static constexpr int kMaxLineLength = 99;

    explicit LineReader(std::streambuf& source) : source(source) {}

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

private:
    bool refill();
    void skipOne();

    std::streambuf& source;
    std::vector<char> block;  // what was read ahead of the lines
    const char* position = nullptr;
    const char* blockEnd = nullptr;
    // A line that lies whole in the block is not copied until text() asks for it.
    mutable char buffer[kMaxLineLength + 1] = {};
    mutable bool copied = true;
    const char* lineStart = buffer;
    int lineLength = 0;
    long number = 0;
};

}  // namespace isoline

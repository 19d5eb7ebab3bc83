#pragma once

#include <streambuf>

// Glossary:
//   line      the characters up to a line end, the line end not included; a last line
//             without a line end still counts
//   line end  a line feed, or a carriage return together with the one character after it
//             (so CR LF is one line end)

namespace isoline {

// Reads the lines of a mesh file. A line holds at most kMaxLineLength characters: a longer
// one is cut there and its rest is read as the next line.
class LineReader {
public:
    static constexpr int kMaxLineLength = 99;

    explicit LineReader(std::streambuf& source) : source(source) {}

    // Reads the next line; false when the input has no characters left.
    bool next();
    // The current line, NUL-terminated.
    const char* text() const { return buffer; }
    // 1 for the first line read.
    long lineNumber() const { return number; }

private:
    void skipLineEnd(int c);

    std::streambuf& source;
    char buffer[kMaxLineLength + 1] = {};
    long number = 0;
};

}  // namespace isoline

#pragma once
// Reading whitespace-separated numbers from a stream as the C library's "%d" and
// "%f" do, except that integers saturate instead of overflowing, reals are decimal
// only (no hexadecimal, "inf" or "nan"), and the decimal point is "." whatever the
// process locale says. After each read the scanner can say where the number stood and
// what was there, for a message that points at the mistake.

#include <cstdio>
#include <string>

namespace quivera {

class TextScanner {
public:
    explicit TextScanner(std::FILE* file) : file_(file) {}

    // Skips white space, then reads an optional sign and at least one digit; the value
    // saturates at the limits of long.
    bool readInteger(long& value);

    // Skips white space, then reads [sign] digits [. digits] [e [sign] digits] (at least
    // one digit before the exponent) and rounds it once to single precision.
    bool readReal(float& value);

    // The line (from 1) where the last read found its first character.
    int line() const { return itemLine_; }
    // Whether the last read found the end of the stream instead of a number.
    bool atEnd() const { return atEnd_; }
    // Whether anything but white space came before the end of the stream.
    bool sawText() const { return sawText_; }
    // The text of the last read as it stands in the stream: the number read or, after a
    // failed read, the word found in its place; at most kShownLength characters, any
    // that do not print shown as '?'.
    const std::string& found() const { return found_; }

    static constexpr std::size_t kShownLength = 24;

private:
    int skipSpace();
    int next();
    void startItem();
    void take(int ch);
    // Takes the rest of the word into found() after a failed read; returns false.
    bool refuse(int ch);

    std::FILE* file_;
    int line_ = 1;
    int itemLine_ = 1;
    bool atEnd_ = false;
    bool sawText_ = false;
    std::string found_;
};

}  // namespace quivera

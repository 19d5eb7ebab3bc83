/*
 * Both readers run the same course: clear the last result, skip white space, note the line, then
 * consume characters while the grammar allows. One character of lookahead decides where a number
 * ends; on success it goes back to the stream, while a failed read keeps what it consumed. Every
 * character comes through next(), so the line count stays in step with the stream.
 */
#include "quivera/field/text_scanner.h"

#include <cctype>
#include <climits>
#include <string>

#include "platform/base/c_number.h"

namespace quivera {
namespace {

// A real longer than this is no C0 of a field file; refusing it keeps a hostile file
// from filling the memory with one number.
constexpr std::size_t kMaxRealLength = 4096;

bool isDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

bool isSpace(int ch) {
    // Without the EOF test the cast would give 255, a space in some locales, and skipSpace() could
    // loop forever.
    return ch != EOF && std::isspace(static_cast<unsigned char>(ch));
}

}  // namespace

int TextScanner::next() {
    const int ch = std::getc(file_);
    if (ch == '\n') ++line_;
    return ch;
}

int TextScanner::skipSpace() {
    int ch = next();
    while (isSpace(ch)) ch = next();
    return ch;
}

void TextScanner::startItem() {
    found_.clear();
    atEnd_ = false;
}

void TextScanner::take(int ch) {
    if (found_.size() < kShownLength)
        found_.push_back(std::isprint(static_cast<unsigned char>(ch)) ? static_cast<char>(ch)
                                                                      : '?');
}

bool TextScanner::refuse(int ch) {
    // A lone "-" before the end has already been taken, so it counts as a malformed number and not
    // as the end.
    if (ch == EOF && found_.empty()) {
        atEnd_ = true;
        return false;
    }
    for (; ch != EOF && !isSpace(ch) && found_.size() < kShownLength; ch = next()) take(ch);
    return false;
}

bool TextScanner::readInteger(long& value) {
    startItem();
    int ch = skipSpace();
    itemLine_ = line_;
    if (ch != EOF) sawText_ = true;
    const bool negative = ch == '-';
    if (ch == '-' || ch == '+') {
        take(ch);
        ch = next();
    }
    if (!isDigit(ch)) return refuse(ch);
    long magnitude = 0;
    for (; isDigit(ch); ch = next()) {
        take(ch);
        const int digit = ch - '0';
        // Tests before multiplying, so nothing overflows: with a 32-bit long, 214748364 followed
        // by 7 fits, followed by 8 saturates. Once at LONG_MAX it stays there.
        magnitude = magnitude > (LONG_MAX - digit) / 10 ? LONG_MAX : magnitude * 10 + digit;
    }
    if (ch != EOF) std::ungetc(ch, file_);
    // The newline put back will be counted again by the next read.
    if (ch == '\n') --line_;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool TextScanner::readReal(float& value) {
    startItem();
    std::string text;
    bool tooLong = false;
    int ch = skipSpace();
    itemLine_ = line_;
    if (ch != EOF) sawText_ = true;
    const auto advance = [&] {
        if (text.size() < kMaxRealLength) {
            text.push_back(static_cast<char>(ch));
        } else {
            tooLong = true;
        }
        take(ch);
        ch = next();
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (; isDigit(ch) && !tooLong; any = true) advance();
        return any;
    };

    if (ch == '-' || ch == '+') advance();
    bool digits = takeDigits();
    if (ch == '.') {
        advance();
        // takeDigits() must come first, or "1.5" would short-circuit and leave the 5 unread.
        digits = takeDigits() || digits;
    }
    if (!digits || tooLong) return refuse(ch);
    if (ch == 'e' || ch == 'E') {
        advance();
        if (ch == '-' || ch == '+') advance();
        if (!takeDigits() || tooLong) return refuse(ch);  // "1e" is no number, as with "%f"
    }
    if (ch != EOF) std::ungetc(ch, file_);
    if (ch == '\n') --line_;
    value = base::readSinglePrefix(text.c_str());
    return true;
}

}  // namespace quivera

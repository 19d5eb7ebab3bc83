#include "quivera/field/text_scanner.h"

#include <cctype>
#include <climits>
#include <string>

#include "platform/cli/c_number.h"

namespace quivera {
namespace {

// A real longer than this is no C0 of a field file; refusing it keeps a hostile file
// from filling the memory with one number.
constexpr std::size_t kMaxRealLength = 4096;

bool isDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

int TextScanner::skipSpace() {
    int ch = std::getc(file_);
    while (ch != EOF && std::isspace(static_cast<unsigned char>(ch))) ch = std::getc(file_);
    return ch;
}

bool TextScanner::readInteger(long& value) {
    int ch = skipSpace();
    const bool negative = ch == '-';
    if (ch == '-' || ch == '+') ch = std::getc(file_);
    if (!isDigit(ch)) return false;
    long magnitude = 0;
    for (; isDigit(ch); ch = std::getc(file_)) {
        const int digit = ch - '0';
        magnitude = magnitude > (LONG_MAX - digit) / 10 ? LONG_MAX : magnitude * 10 + digit;
    }
    if (ch != EOF) std::ungetc(ch, file_);
    value = negative ? -magnitude : magnitude;
    return true;
}

bool TextScanner::readReal(float& value) {
    std::string text;
    bool tooLong = false;
    int ch = skipSpace();
    const auto take = [&] {
        if (text.size() < kMaxRealLength) {
            text.push_back(static_cast<char>(ch));
        } else {
            tooLong = true;
        }
        ch = std::getc(file_);
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (; isDigit(ch) && !tooLong; any = true) take();
        return any;
    };

    if (ch == '-' || ch == '+') take();
    bool digits = takeDigits();
    if (ch == '.') {
        take();
        digits = takeDigits() || digits;
    }
    if (!digits || tooLong) return false;
    if (ch == 'e' || ch == 'E') {
        take();
        if (ch == '-' || ch == '+') take();
        if (!takeDigits() || tooLong) return false;  // "1e" is no number, as with "%f"
    }
    if (ch != EOF) std::ungetc(ch, file_);
    value = cli::readSinglePrefix(text.c_str());
    return true;
}

}  // namespace quivera

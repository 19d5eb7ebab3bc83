#pragma once
// Reading whitespace-separated numbers from a stream as the C library's "%d" and
// "%f" do, except that integers saturate instead of overflowing, reals are decimal
// only (no hexadecimal, "inf" or "nan"), and the decimal point is "." whatever the
// process locale says.

#include <cstdio>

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

private:
    int skipSpace();

    std::FILE* file_;
};

}  // namespace quivera

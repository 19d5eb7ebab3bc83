#pragma once
// Reading decimal numbers from text the way the C library's "%f", "%d", atof and atoi
// read them in the "C" locale, whatever locale the process has been switched to (a
// toolkit may switch it to the user's, where the decimal point can be a comma).

#include <string_view>

namespace quivera {

// The longest prefix of text that forms a decimal real (digits, an optional point and
// more digits, at least one digit in all), correctly rounded to single precision; text
// holds digits and points only. False when no prefix is a number (".").
bool readDecimalPrefix(std::string_view text, float& value);

// atof in the "C" locale: leading white space, then the longest prefix that forms a
// real (sign, exponent, "inf" and "nan" included); 0 when there is none.
double readRealLikeAtof(const char* text);

// atoi in the "C" locale, without its undefined overflow: the value saturates at the
// limits of int.
int readIntegerLikeAtoi(const char* text);

// strtof in the "C" locale: the longest prefix that forms a real, rounded once to
// single precision.
float readSinglePrefix(const char* text);

// strtod in the "C" locale; end receives the first character not used.
double readRealPrefix(const char* text, const char** end);

}  // namespace quivera

#pragma once
// Numbers in text read as the C library reads them in the "C" locale, whatever the
// process locale is: the window toolkit switches to the user's locale at start-up,
// where the decimal point may be a comma. Every file reader and every option reads
// its numbers through these.

#include <string_view>
#include <vector>

namespace cli {

// strtod in the "C" locale: leading white space, the longest prefix that forms a real
// (sign, exponent, "inf" and "nan" included); end receives the first character not used.
double readRealPrefix(const char* text, const char** end);
// strtof in the "C" locale: the longest prefix that forms a real, rounded once to float.
float readSinglePrefix(const char* text, const char** end = nullptr);
// strtol (base 10) in the "C" locale, saturating at the limits of long.
long readIntegerPrefix(const char* text, const char** end = nullptr);
// atof in the "C" locale: 0 when no prefix is a number.
double readRealLikeAtof(const char* text);
// atoi in the "C" locale, without its undefined overflow: saturates at the limits of int.
int readIntegerLikeAtoi(const char* text);
// The longest prefix of text that is digits, an optional point and more digits (at
// least one digit in all), correctly rounded to float. False when there is none.
bool readDecimalPrefix(std::string_view text, float& value);

// Whole-text readers for option values: the text must be exactly one number, with
// no blanks around it; reals must be finite (one too small for a normal number reads as
// the subnormal or zero it rounds to). False (value unchanged) otherwise.
bool parseReal(std::string_view text, double& value);
bool parseSingle(std::string_view text, float& value);
bool parseInteger(std::string_view text, long& value);
// "A,B,C": exactly count comma-separated whole numbers, as above.
bool parseRealList(std::string_view text, std::size_t count, std::vector<double>& values);
bool parseIntegerList(std::string_view text, std::size_t count, std::vector<long>& values);

}  // namespace cli

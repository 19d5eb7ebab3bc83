#pragma once
// Numbers in text read and written as the C library does in the "C" locale, whatever the
// process locale is. The programs start in the "C" locale and wx 3.2 leaves it there (it
// keeps GTK from calling setlocale at start-up, and no wxLocale or wxUILocale is made), but
// anything in the process may still call setlocale, and in a user's locale the decimal
// point may be a comma. So no file, option, label or table depends on it: every reader
// and writer of numbers goes through these.

#include <string>
#include <string_view>
#include <vector>

namespace base {

// strtod in the "C" locale: leading white space, the longest prefix that forms a real
// (sign, exponent, "inf" and "nan" included); end receives the first character not used.
double readRealPrefix(const char* text, const char** end);
// strtof in the "C" locale: the longest prefix that forms a real, rounded once to float.
float readSinglePrefix(const char* text, const char** end = nullptr);
// The same for the text [first, last), as though a NUL stood at last: std::from_chars does the
// common forms (digits, point, exponent) without a copy or a locale, correctly rounded as
// strtof is; any other form, and a value out of float's range, goes to strtof.
float readSinglePrefix(const char* first, const char* last, const char** end);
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
bool parseSingleList(std::string_view text, std::size_t count, std::vector<float>& values);
bool parseIntegerList(std::string_view text, std::size_t count, std::vector<long>& values);
// "A,B": two whole numbers, each within int (a size, a pixel position).
bool parseIntPair(std::string_view text, int& a, int& b);

// Numbers written as printf writes them in the "C" locale, whatever the process locale:
// "%.{decimals}f" and "%.{digits}g". Every label, status text and table of numbers is
// written through these.
std::string formatFixed(double value, int decimals);
std::string formatGeneral(double value, int digits);
// The shortest text that reads back as exactly value (std::to_chars without a precision).
std::string formatShortest(double value);
std::string formatShortest(float value);

}  // namespace base

#pragma once
// The values of the options that several programs take, each read and checked here
// once, so that the same mistake gets the same message in every program
// (invalidValueText: "invalid value for --OPTION: 'VALUE' (expected ...)").

#include <string>
#include <string_view>

#include "platform/gdi/geometry.h"

namespace cli {

// What each of these options takes, as its message says it: also the expected text of the
// option's OptionSpec, so that a value the parser refuses (not a number at all) and one
// these refuse (out of range) read alike.
std::string sizeExpected();
std::string levelsExpected(int maxLevels);
std::string bandExpected();

// --size W,H: a picture's size in pixels within the drawing layer's limits (each side
// 1 to 16384, at most 40000000 pixels in all). Returns "" with size set, or the
// message with size unchanged.
std::string readSize(std::string_view value, gdi::Size& size);

// --levels N: a whole number from 1 to maxLevels.
std::string readLevels(std::string_view value, int maxLevels, int& levels);

// --band K: a raster's band, a whole number from 1.
std::string readBand(std::string_view value, int& band);

}  // namespace cli

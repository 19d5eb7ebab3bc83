/*
 * Checks the values of the size, levels and band options. Each reader returns an empty string and
 * sets its output on success; otherwise it returns the finished message and leaves the output as
 * it was.
 */
#include "platform/cli/option_values.h"

#include <climits>

#include "platform/base/c_number.h"
#include "platform/cli/option_parser.h"
#include "platform/gdi/surface_limits.h"

namespace cli {

std::string sizeExpected() {
    return "W,H with each side 1 to " + std::to_string(gdi::kMaxSurfaceSide) + " and at most " +
           std::to_string(gdi::kMaxSurfacePixels) + " pixels in all";
}

std::string levelsExpected(int maxLevels) {
    return "a whole number from 1 to " + std::to_string(maxLevels);
}

std::string bandExpected() {
    return "a band number from 1";
}

std::string readSize(std::string_view value, gdi::Size& size) {
    int width = 0;
    int height = 0;
    if (!base::parseIntPair(value, width, height) || !gdi::withinSurfaceLimits(width, height))
        return invalidValueText("size", value, sizeExpected());
    size = {width, height};
    return {};
}

std::string readLevels(std::string_view value, int maxLevels, int& levels) {
    long n = 0;
    // The range is tested on the long; as maxLevels is an int, the cast below cannot change the
    // number.
    if (!base::parseInteger(value, n) || n < 1 || n > maxLevels) {
        return invalidValueText("levels", value, levelsExpected(maxLevels));
    }
    levels = static_cast<int>(n);
    return {};
}

std::string readBand(std::string_view value, int& band) {
    long k = 0;
    // INT_MAX only keeps the cast exact; whether the raster has such a band is not tested here.
    if (!base::parseInteger(value, k) || k < 1 || k > INT_MAX) {
        return invalidValueText("band", value, bandExpected());
    }
    band = static_cast<int>(k);
    return {};
}

}  // namespace cli

/*
 * Adds the relief options to a program's table and reads them back into a ReliefChoice. The two
 * halves meet only in the option names, so a name changed in one must change in the other. The
 * returned bool says whether the option belongs here and the error text whether its value was
 * good.
 */
#include "platform/cli/relief_options.h"

#include <cmath>

#include "platform/base/c_number.h"

namespace cli {
namespace {

// A finite number from low to high (low excluded when lowOpen).
bool readNumber(const ParsedOption& option, double low, double high, bool lowOpen,
                const char* expected, double& out, std::string& error) {
    double v = 0;
    // When low is included, NaN would pass both range comparisons, so isfinite has to refuse it.
    if (!base::parseReal(option.value, v) || !std::isfinite(v) || v > high ||
        (lowOpen ? !(v > low) : v < low)) {
        error = invalidValueText(option.name, option.value, expected);
        // Still true: the option was recognised, and the error text alone marks the bad value. out
        // keeps what it held.
        return true;
    }
    out = v;
    return true;
}

}  // namespace

ProgramSpec withReliefOptions(ProgramSpec program) {
    program.options.push_back(
        {"relief",
         0,
         {},
         "the map shaded as terrain lit from the north-west (Horn's slopes);\n"
         "'--relief multidirectional' lights it from four directions",
         false,
         false,
         "multidirectional"});
    program.options.push_back({"relief-azimuth", 0, "DEG",
                               "--relief: where the light comes from, clockwise from north (315)"});
    program.options.push_back({"relief-altitude", 0, "DEG",
                               "--relief: the light's height above the horizon, 0 to 90 (45)"});
    program.options.push_back(
        {"relief-z", 0, "FACTOR", "--relief: the values' unit in metres (1; 0.3048 for feet)"});
    program.options.push_back({"relief-blend", 0, "MODE",
                               "--relief: how the shade meets the colours: multiply (default),\n"
                               "overlay or soft"});
    program.options.push_back({"export-relief", 0, "OUT.tif",
                               "write the shade (1 to 255 a node, 0 where no data) as a GeoTIFF\n"
                               "with the raster's georeferencing"});
    return program;
}

bool readReliefOption(const ParsedOption& option, ReliefChoice& choice, std::string& error) {
    // Cleared first, so that a message left from an earlier option is not taken for this one's.
    error.clear();
    if (option.name == "relief") {
        choice.relief = true;
        // Assigned on each use, so a later plain --relief sets multidirectional back to false.
        choice.multidirectional = option.value == "multidirectional";
        return true;
    }
    // Leaves choice.relief alone: asking for the export does not by itself turn on the shaded map.
    if (option.name == "export-relief") {
        choice.exportRelief = option.value;
        return true;
    }
    if (option.name == "relief-azimuth") {
        return readNumber(option, 0, 360, false, "degrees from 0 to 360", choice.azimuth, error);
    }
    if (option.name == "relief-altitude") {
        return readNumber(option, 0, 90, false, "degrees from 0 to 90", choice.altitude, error);
    }
    if (option.name == "relief-z") {
        // The open low end refuses 0 itself, while 0.3048 passes.
        return readNumber(option, 0, 1e12, true, "a factor above 0", choice.zFactor, error);
    }
    if (option.name == "relief-blend") {
        // The spelling must match exactly, and a refused mode leaves the earlier blend in place.
        if (option.value != "multiply" && option.value != "overlay" && option.value != "soft") {
            error = invalidValueText(option.name, option.value, "multiply, overlay or soft");
        } else {
            choice.blend = option.value;
        }
        return true;
    }
    // The error is empty here, so the caller can tell a foreign option from a bad value.
    return false;
}

}  // namespace cli

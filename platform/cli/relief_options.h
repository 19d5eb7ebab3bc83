#pragma once
// The shaded relief's options, the same in the two programs that show terrain:
//
//   --relief [multidirectional]   the map blended with the shade of its nodes
//   --relief-azimuth DEG          where the light comes from, clockwise from north (315)
//   --relief-altitude DEG         the light's height above the horizon (45)
//   --relief-z FACTOR             the values' unit in metres (1)
//   --relief-blend MODE           multiply (default), overlay or soft
//   --export-relief OUT.tif       the shade as a GeoTIFF, a new file only
//
// The light and the blend hold for the relief of the window's View > Relief too.

#include <string>

#include "platform/cli/option_parser.h"

namespace cli {

struct ReliefChoice {
    bool relief = false;
    bool multidirectional = false;
    double azimuth = 315.0;
    double altitude = 45.0;
    double zFactor = 1.0;
    std::string blend = "multiply";
    std::string exportRelief;  // --export-relief; empty: none
};

// program with the relief's options appended to its own.
ProgramSpec withReliefOptions(ProgramSpec program);

// Takes option into choice when it is one of the relief's: true, with error set to the
// usage error of a bad value ("" when good). False for any other option.
bool readReliefOption(const ParsedOption& option, ReliefChoice& choice, std::string& error);

}  // namespace cli

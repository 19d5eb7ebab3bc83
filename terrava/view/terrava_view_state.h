#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/relief.h"

// What the Terrava view shows, apart from the function itself: the display
// switches, the user isolines and the last pointer position. The desktop view
// holds one and its commands change it; the headless export fills one from
// the command line. Nothing here depends on a window toolkit.
//
// Glossary:
//   drawing coordinates - pixels of the whole picture, origin top left, y down.
//   map                 - mapWidth x mapHeight pixels with its corner at (30, 30),
//                         or (30 + axesRoom, 30) with the axes.
//   user level          - a value whose isoline the user added (a click on the map).
namespace terrava {

struct TerravaViewState {
    bool showValue = false;   // readout on: map border, axis and pointer labels
    std::int32_t mouseX = 0;  // last pointer position, drawing coordinates
    std::int32_t mouseY = 0;
    std::int32_t mapWidth = 0;     // windowWidth - 200 - axesRoom, set by sizeMap
    std::int32_t mapHeight = 0;    // windowHeight - 60 - axesRoom
    bool interpolationOff = true;  // true: stepped colours; false: blended
    bool showGrid = true;
    bool showMap = true;
    bool showIsolines = true;
    bool showHachures = false;
    bool showControlPoints = false;
    bool useParabolic = true;         // parabolic (true) or linear cell diagonals
    std::vector<double> userLevels;   // in the order added
    bool noDataSwatch = false;        // the function has holes: the legend shows "no data"
    bool showLabels = false;          // isoline labels, and every fifth level 2 pixels wide
    bool showAxes = false;            // axes below and left of the map, which gives them room
    std::int32_t axesRoom = 0;        // the room the map gave the axes (0 without them)
    bool fixedRange = false;          // View > Fixed range: one range for every step
    bool showRelief = false;          // View > Relief: the map blended with the shaded relief
    raster::ReliefLight reliefLight;  // the relief's light (--relief-azimuth, ...)
    raster::ReliefBlend reliefBlend = raster::ReliefBlend::Multiply;  // --relief-blend
};

}  // namespace terrava

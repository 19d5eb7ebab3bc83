#pragma once

#include <optional>
#include <vector>

#include "isoline/contour/build_type.h"
#include "isoline/model/interpolation_mode.h"
#include "isoline/model/world_rect.h"
#include "isoline/view/rubber_band.h"
#include "platform/gdi/colour_maps.h"
#include "platform/gdi/geometry.h"
#include "platform/raster/relief.h"

// What the Isoline view shows apart from the mesh itself: the display switches, the panels'
// rectangles, the zoom drag and the zoom history. The view object holds one and its actions
// change it; the map panel draws with its switches and extra level.

namespace isoline {

struct IsolineViewState {
    bool needsRender = true;    // the picture must be rendered at the next paint
    bool blackWhite = false;    // grey ramp
    bool meshShown = true;      // mesh lines switched on
    bool mapShown = true;       // colour map switched on
    bool isolinesShown = true;  // isolines switched on
    bool fixedRange = false;    // View > Fixed range: one range for every step
    bool extraIsoline = false;  // an extra isoline is set
    float extraLevel = 0.0f;    // its value
    bool labelsShown = false;   // isoline labels and index lines switched on
    bool axesShown = false;     // axes below and left of the map: the map panel shrinks
    bool degreeAxes = false;    // the mesh is in longitude and latitude: axes with hemispheres
    bool reliefShown = false;   // View > Relief: the map blended with the shaded relief
    raster::ReliefLight reliefLight;                                  // --relief-azimuth, ...
    raster::ReliefBlend reliefBlend = raster::ReliefBlend::Multiply;  // --relief-blend
    // The colours of the map and the legend: a named colour map, or the blue-green-red ramp
    // when empty; the grey ramp of blackWhite goes before either.
    std::optional<gdi::ColourMapName> colourMap;
    gdi::Rect mapRect;
    gdi::Rect legendRect;
    RubberBand band;
    bool dragging = false;
    int historyPos = 0;
    std::vector<WorldRect> history;
    InterpolationMode interpolationMode = InterpolationMode::TriangleBilinear;
    BuildType buildType = BuildType::TrianglesOnly;
};

}  // namespace isoline

#pragma once

#include "platform/gdi/painter.h"
#include "terrava/model/grid_function.h"
#include "terrava/ui/terrava_view_state.h"

// The steps of the Terrava picture, each drawing onto the painter's surface
// in drawing coordinates (W, H = the view's mapWidth, mapHeight):
//   map           W x H at (30, 30)
//   outer frame   (0, 0) to (W + 200, H + 60), the right and bottom edges just outside
//   legend box    (W + 60, 30) to (W + 170, H + 30)
//   colour strip  x W + 70 .. W + 99, y 40 .. H + 19, top row minValue
//   level ticks   x W + 100 .. W + 109, labels from x = W + 110
// A rectangle "from (a, b) to (c, d)" is four lines through its corners,
// covering columns a .. c and rows b .. d. Every step restores the pen and
// font it selects.
namespace terrava {

inline constexpr gdi::ColorWord kGridLineColor = 0x00969696;

// True when the drawing is large enough to hold a map (W and H above 0).
inline bool hasMapArea(const TerravaViewState& view) { return view.mapWidth > 0 && view.mapHeight > 0; }

// Copies the stepped or blended map image (interpolationOff) to (30, 30).
void drawMap(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Outer frame, map border (readout only), legend box and colour-strip box.
void drawFrame(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Dashed grey lines along the inner node lines.
void drawGrid(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// The isolines of the levels and user levels, with the view's switches.
void drawViewIsolines(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Colour strip, and the level ticks and labels unless the readout is on.
void drawLegend(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);
// Axis ranges, value range and, with the pointer over the map, its value and position.
void drawReadout(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);

}  // namespace terrava

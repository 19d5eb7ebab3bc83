#pragma once

#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "terrava/model/grid_function.h"
#include "terrava/ui/terrava_view_state.h"

// The whole Terrava picture, as the view paints it and the export writes it.
namespace terrava {

// The view's initial update without the window: empties the user levels,
// sets the map size (windowWidth - 200 by windowHeight - 60) in the view and
// in the grid, and rebuilds the grid's map images. False when the images
// could not be built for lack of memory (the picture then shows no map).
bool initialUpdate(GridFunction& grid, TerravaViewState& view);

// Paints the drawing in this order: white over the clip box, the map (if
// showMap), the frame, the isolines (if showIsolines), the grid lines (if
// showGrid), the legend, the readout (if showValue). The painter must be in
// its initial state (default pen, brush and font).
void drawPicture(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);

// The drawing on a new windowWidth x windowHeight surface; an empty surface
// when there is no memory for it.
gdi::Surface renderPicture(const GridFunction& grid, const TerravaViewState& view);

}  // namespace terrava

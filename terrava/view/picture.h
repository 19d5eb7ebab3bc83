#pragma once

#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "terrava/model/grid_function.h"
#include "terrava/view/terrava_view_state.h"

// The whole Terrava picture, as the view paints it and the export writes it.
namespace terrava {

// The view's initial update without the window: empties the user levels,
// sets the map size (windowWidth - 200 by windowHeight - 60) in the view and
// in the grid, and rebuilds the grid's map images. False when the images
// could not be built for lack of memory (the picture then shows no map).
bool initialUpdate(GridFunction& grid, TerravaViewState& view);
// The map's size from the drawing's and the axes: (windowWidth - 200) x (windowHeight - 60),
// less axes::kAxisRoom each way when showAxes is set and that leaves a map, in the view
// and in the grid; then the grid's map images rebuilt. False as initialUpdate.
bool sizeMap(GridFunction& grid, TerravaViewState& view);
// The relief the view asks the map images to hold (off unless showRelief).
MapRelief mapReliefOf(const TerravaViewState& view);
// Builds the map images again when they do not hold the relief the view asks for (View >
// Relief was switched, another light); false when there was no memory for them.
bool refreshMapImages(GridFunction& grid, const TerravaViewState& view);

// Paints the drawing in this order: white over the clip box, the map (if
// showMap), the frame, the isolines (if showIsolines), the grid lines (if
// showGrid), the legend, the axes (if they have room), the readout (if showValue). The painter must
// be in its initial state (default pen, brush and font).
void drawPicture(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view);

// The size of a surface that holds the whole drawing: windowWidth + 1 by
// windowHeight + 1, since the outer frame's right and bottom edges lie on
// column windowWidth and row windowHeight.
gdi::Size pictureSize(const GridFunction& grid);

// The whole drawing on a new surface of pictureSize; an empty surface when
// there is no memory for it. With a recorder the drawing is recorded into it too.
gdi::Surface renderPicture(const GridFunction& grid, const TerravaViewState& view,
                           gdi::VectorSink* recorder = nullptr);

// The scrolling of the window that shows the drawing: the whole drawing
// (windowWidth x windowHeight), half of it per page, a fiftieth per line.
struct ScrollSizes {
    gdi::Size total;
    gdi::Size page;
    gdi::Size line;
};
ScrollSizes scrollSizesOf(const GridFunction& grid);

}  // namespace terrava

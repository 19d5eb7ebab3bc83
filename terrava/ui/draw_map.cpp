/*
 * Puts the map image and the isolines on the drawing; both functions do nothing when the view has
 * no map area.
 */
#include "terrava/ui/view_drawing.h"

#include "terrava/isolines/isoline_drawing.h"

namespace terrava {

void drawMap(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const gdi::Surface& image = view.interpolationOff ? grid.steppedBitmap : grid.blendedBitmap;
    // The images are absent after a load until the view's next initial update, so an empty one is
    // skipped.
    if (image.isEmpty() || !hasMapArea(view)) return;
    painter.blit(kMapMargin, kMapMargin, view.mapWidth, view.mapHeight, image, 0, 0);
}

void drawViewIsolines(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    if (!hasMapArea(view)) return;
    drawIsolines(painter, grid, {view.useParabolic, view.showControlPoints, view.showHachures}, view.userLevels);
}

}  // namespace terrava

#include "terrava/isolines/isoline_drawing.h"
#include "terrava/view/labelled_isolines.h"
#include "terrava/view/view_drawing.h"

namespace terrava {

void drawMap(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    const gdi::Surface& image = view.interpolationOff ? grid.steppedBitmap : grid.blendedBitmap;
    if (image.isEmpty() || !L.hasMap()) return;
    painter.blit(L.mapLeft(), L.mapTop(), L.mapWidth, L.mapHeight, image, 0, 0);
}

void drawViewIsolines(gdi::Painter& painter, const GridFunction& grid,
                      const TerravaViewState& view) {
    if (!hasMapArea(view)) return;
    if (view.showLabels) {
        drawLabelledIsolines(painter, grid, view);
        return;
    }
    drawIsolines(painter, grid, {view.useParabolic, view.showControlPoints, view.showHachures},
                 view.userLevels);
}

}  // namespace terrava

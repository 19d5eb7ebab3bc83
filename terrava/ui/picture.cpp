/*
 * Sizes the map within the drawing, then paints the layers on a given painter or on a surface of
 * its own. initialUpdate stores one map size in both grid and view, so the images and the drawing
 * steps agree.
 */
#include "terrava/ui/picture.h"

#include <new>

#include "terrava/ui/view_drawing.h"

namespace terrava {

bool initialUpdate(GridFunction& grid, TerravaViewState& view) {
    view.userLevels.clear();
    // A 1000 x 700 drawing leaves an 800 x 640 map; a width of 200 or less leaves no map area.
    const int W = grid.windowWidth - 200;
    const int H = grid.windowHeight - 60;
    view.mapWidth = grid.mapWidth = W;
    view.mapHeight = grid.mapHeight = H;
    return grid.buildImages();
}

void drawPicture(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    painter.fillSolidRect(painter.clipBox(), gdi::kWhite);
    if (view.showMap) drawMap(painter, grid, view);
    drawFrame(painter, grid, view);
    if (view.showIsolines) drawViewIsolines(painter, grid, view);
    if (view.showGrid) drawGrid(painter, grid, view);
    drawLegend(painter, grid, view);
    if (view.showValue) drawReadout(painter, grid, view);
}

gdi::Surface renderPicture(const GridFunction& grid, const TerravaViewState& view) {
    try {
        gdi::Surface surface(grid.windowWidth, grid.windowHeight);
        if (surface.isEmpty()) return surface;
        gdi::Painter painter(surface);
        drawPicture(painter, grid, view);
        return surface;
    } catch (const std::bad_alloc&) {
        return gdi::Surface();
    }
}

}  // namespace terrava

/*
 * Fits the map into the drawing, keeps the grid's map images matched to the view's relief, and
 * paints the picture layer by layer. sizeMap writes one size into both view and grid before it
 * builds the images, so it has to run before a picture is drawn; refreshMapImages later rebuilds
 * them only for a changed relief. drawPicture works on the painter it is given, and renderPicture
 * supplies one with a new surface.
 */
#include "terrava/view/picture.h"

#include <new>

#include "platform/axes/draw_axes.h"
#include "terrava/view/layout.h"
#include "terrava/view/view_drawing.h"

namespace terrava {

bool initialUpdate(GridFunction& grid, TerravaViewState& view) {
    view.userLevels.clear();
    return sizeMap(grid, view);
}

bool sizeMap(GridFunction& grid, TerravaViewState& view) {
    const int W = grid.windowWidth - kExtraWidth;
    const int H = grid.windowHeight - kExtraHeight;
    // The comparisons are strict, so axes leave at least one pixel of map each way; if either side
    // is too small, neither gets room.
    view.axesRoom =
        view.showAxes && W > axes::kAxisRoom && H > axes::kAxisRoom ? axes::kAxisRoom : 0;
    view.mapWidth = grid.mapWidth = W - view.axesRoom;
    view.mapHeight = grid.mapHeight = H - view.axesRoom;
    view.noDataSwatch = grid.hasHoles;
    // Set before buildImages, which takes no arguments and finds the wanted relief in the grid.
    grid.relief = mapReliefOf(view);
    return grid.buildImages();
}

MapRelief mapReliefOf(const TerravaViewState& view) {
    MapRelief relief;
    relief.on = view.showRelief;
    relief.light = view.reliefLight;
    relief.blend = view.reliefBlend;
    return relief;
}

bool refreshMapImages(GridFunction& grid, const TerravaViewState& view) {
    const MapRelief wanted = mapReliefOf(view);
    if (grid.imagesRelief == wanted) return true;
    grid.relief = wanted;
    return grid.buildImages();
}

void drawPicture(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    painter.fillSolidRect(painter.clipBox(), gdi::kWhite);
    if (view.showMap) drawMap(painter, grid, view);
    drawFrame(painter, grid, view);
    if (view.showIsolines) drawViewIsolines(painter, grid, view);
    if (view.showGrid) drawGrid(painter, grid, view);
    drawLegend(painter, grid, view);
    if (view.axesRoom > 0) drawMapAxes(painter, grid, view);
    if (view.showValue) drawReadout(painter, grid, view);
}

gdi::Size pictureSize(const GridFunction& grid) {
    return {grid.windowWidth + 1, grid.windowHeight + 1};
}

gdi::Surface renderPicture(const GridFunction& grid, const TerravaViewState& view,
                           gdi::VectorSink* recorder) {
    // Memory can run out for the surface or during the drawing; both end as an empty surface, not
    // a half-drawn picture.
    try {
        const gdi::Size size = pictureSize(grid);
        gdi::Surface surface(size.width, size.height);
        if (surface.isEmpty()) return surface;
        gdi::Painter painter(surface, recorder);
        drawPicture(painter, grid, view);
        return surface;
    } catch (const std::bad_alloc&) {
        return gdi::Surface();
    }
}

ScrollSizes scrollSizesOf(const GridFunction& grid) {
    // Page and line as fractions of the drawing, in integer division.
    constexpr int kPagesPerDrawing = 2;
    constexpr int kLinesPerDrawing = 50;
    const int w = grid.windowWidth;
    const int h = grid.windowHeight;
    // A drawing 720 wide pages by 360 and lines by 14; below 50 pixels the line step becomes 0.
    return {{w, h},
            {w / kPagesPerDrawing, h / kPagesPerDrawing},
            {w / kLinesPerDrawing, h / kLinesPerDrawing}};
}

}  // namespace terrava

/*
 * Paints three layers of the drawing: the map image, the isolines over it and the tick axes beside
 * it. Each function takes its geometry from layoutOf(view), so image, lines and axes agree on
 * where the map starts once the axes take their room. All of them draw nothing when the drawing is
 * too small to hold a map.
 */
#include "platform/axes/draw_axes.h"
#include "terrava/isolines/isoline_drawing.h"
#include "terrava/isolines/map_pixel.h"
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
    // The isolines place map pixels at the margin's corner; the axes move the map right.
    const gdi::Point origin = painter.origin();
    // The shift equals the axes room, so it is 0 with the axes off. The saved origin is put back
    // below, since later drawing with the same painter would otherwise land shifted too.
    painter.setOrigin({origin.x + layoutOf(view).mapLeft() - kMapMargin, origin.y});
    if (view.showLabels) {
        drawLabelledIsolines(painter, grid, view);
    } else {
        drawIsolines(painter, grid, {view.useParabolic, view.showControlPoints, view.showHachures},
                     view.userLevels);
    }
    painter.setOrigin(origin);
}

void drawMapAxes(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    if (!L.hasMap()) return;
    const int W = L.mapWidth;
    const int H = L.mapHeight;
    // The map's own mapping of a point to a pixel (mapPixelOf), one coordinate at a time.
    const auto xOffset = [&](double x) {
        return truncatePixel((x - grid.xMin) * W / (grid.xMax - grid.xMin) + 0.5);
    };
    const auto yOffset = [&](double y) {
        // Rounds the distance from the top and subtracts it from H, instead of rounding the height
        // directly, so that ties fall on the map's own pixel. With H = 101 and y halfway, 50.5 +
        // 0.5 gives 51 and the offset is 50; rounding directly would give 51.
        return H - truncatePixel((1 - (y - grid.yMin) / (grid.yMax - grid.yMin)) * H + 0.5);
    };
    const axes::AxisFrame frame{.xStart = L.mapLeft(),
                                .xLength = W,
                                .xEdge = L.mapBottom(),
                                .yStart = L.mapBottom(),
                                .yLength = H,
                                .yEdge = L.mapLeft() - 1};
    const axes::LabelLength length = axes::labelLengthIn(painter);
    // Degrees of longitude and latitude with their hemispheres.
    const bool degrees = grid.units == "\u00b0";
    axes::drawAxes(
        painter, frame,
        axes::axisTicks(grid.xMin, grid.xMax, W, xOffset, length,
                        degrees ? axes::Hemispheres::EastWest : axes::Hemispheres::None),
        axes::axisTicks(grid.yMin, grid.yMax, H, yOffset, length,
                        degrees ? axes::Hemispheres::NorthSouth : axes::Hemispheres::None));
}

}  // namespace terrava

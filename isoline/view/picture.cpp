/*
 * Paints the whole picture in a fixed order: blank axes room, map, legend, the frames of both
 * panels, then the axes. Each panel's content is clipped to its rectangle, and the clip is lifted
 * before the frames and axes, which reach beyond a single panel. A panel that is absent or reports
 * that it drew nothing is replaced by a plain rectangle. Tick positions are pixel offsets from the
 * map's lower left corner, worked out from the world window the map shows.
 */
#include "isoline/view/picture.h"

#include <algorithm>

#include "isoline/view/layout.h"
#include "isoline/view/view_transform.h"
#include "platform/axes/draw_axes.h"

namespace isoline {

namespace {

// "No document loaded" is written only when it is smaller than the map by this much.
constexpr int kNoDocumentTextRoom = 2 * kPanelMargin;

}  // namespace

void drawPicture(gdi::Painter& painter, CIsoline_Isoview* map, CIsoline_Legend* legend,
                 const IsolineViewState& state) {
    const gdi::SavedAttributes saved(painter);
    painter.selectBrush(gdi::Brush::stockGrey());

    const gdi::Rect& mapRect = state.mapRect;
    // The left strip runs on below the panel to cover the corner, and the lower one starts at the
    // panel's left edge, so the two meet without overlapping.
    if (state.axesShown) {
        // The axes room, blank for the ticks of the window shown now.
        painter.fillSolidRect({mapRect.left - axes::kAxisRoom, mapRect.top, mapRect.left,
                               mapRect.bottom + axes::kAxisRoom},
                              gdi::kWhite);
        painter.fillSolidRect(
            {mapRect.left, mapRect.bottom, mapRect.right, mapRect.bottom + axes::kAxisRoom},
            gdi::kWhite);
    }
    if (!mapRect.isEmpty()) {
        painter.setClip(mapRect);
        // A null map goes straight to the rectangle, filled with the grey brush selected at the
        // top.
        if (map == nullptr || !map->Draw(painter, mapRect)) {
            painter.rectangle(mapRect);
        }
        if (map == nullptr) {
            const gdi::Size size = painter.textExtent(kNoDocumentText);
            // With a margin of 7 the room is 14, so a map 300 wide shows the text only if it is
            // under 286 wide; the height has to pass the same test.
            if (size.width < mapRect.width() - kNoDocumentTextRoom &&
                size.height < mapRect.height() - kNoDocumentTextRoom) {
                const gdi::SavedAttributes text(painter);
                painter.setBackgroundMode(gdi::BackgroundMode::Transparent);
                painter.drawText(kNoDocumentText, mapRect,
                                 gdi::kTextCenter | gdi::kTextVCenter | gdi::kTextSingleLine |
                                     gdi::kTextNoPrefix);
            }
        }
    }
    const gdi::Rect& legendRect = state.legendRect;
    if (!legendRect.isEmpty()) {
        painter.setClip(legendRect);
        if (legend == nullptr || !legend->Draw(painter, legendRect)) {
            painter.rectangle(legendRect);
        }
    }

    painter.clearClip();
    // The hollow brush keeps the frames from painting over the panels just drawn.
    painter.selectBrush(gdi::Brush::hollow());
    painter.selectPen(gdi::Pen::solid(kFrameColour, 1));
    painter.rectangle(mapRect);
    painter.rectangle(legendRect);
    // The axes take their range from the map's bounds, so without a map there are none.
    if (state.axesShown && map != nullptr && !mapRect.isEmpty()) {
        drawMapAxes(painter, mapRect, map->getBounds(), state.degreeAxes);
    }
}

// Needs a rectangle that is not empty: the clamps below require the first column and row not to
// lie past the last.
void drawMapAxes(gdi::Painter& painter, const gdi::Rect& mapRect, const WorldRect& window,
                 bool degrees) {
    ViewTransform t;
    t.init(nullptr, mapRect.left, mapRect.top, mapRect.right, mapRect.bottom, window.x0, window.y0,
           window.x1, window.y1);
    const int lastColumn = mapRect.right - 1;
    const int lastRow = mapRect.bottom - 1;
    // Lengths count steps between the first and last pixel: columns 40 to 339 give 299. The axis
    // lines lie just outside the map, on the row below it and the column to its left.
    const axes::AxisFrame frame{.xStart = mapRect.left,
                                .xLength = lastColumn - mapRect.left,
                                .xEdge = mapRect.bottom,
                                .yStart = lastRow,
                                .yLength = lastRow - mapRect.top,
                                .yEdge = mapRect.left - 1};
    // The clamp keeps a tick at the window's edge on the map's columns, so the offset stays within
    // 0 and xLength.
    const auto xOffset = [&](double x) {
        return std::clamp(t.toPixel(static_cast<float>(x), window.y0).x, mapRect.left, lastColumn) -
               mapRect.left;
    };
    // Pixel rows grow downward but the axis runs up, hence the subtraction: with rows 7 to 206,
    // row 206 gives 0 and row 7 gives 199.
    const auto yOffset = [&](double y) {
        return lastRow -
               std::clamp(t.toPixel(window.x0, static_cast<float>(y)).y, mapRect.top, lastRow);
    };
    const axes::LabelLength length = axes::labelLengthIn(painter);
    axes::drawAxes(
        painter, frame,
        axes::axisTicks(window.x0, window.x1, frame.xLength, xOffset, length,
                        degrees ? axes::Hemispheres::EastWest : axes::Hemispheres::None),
        axes::axisTicks(window.y0, window.y1, frame.yLength, yOffset, length,
                        degrees ? axes::Hemispheres::NorthSouth : axes::Hemispheres::None));
}

}  // namespace isoline

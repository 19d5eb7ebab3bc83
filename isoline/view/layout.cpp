/*
 * Splits the client area into the map and legend rectangles with integer arithmetic, keeping one
 * margin around and between them.
 */
#include "isoline/view/layout.h"

#include "platform/axes/draw_axes.h"

namespace isoline {

PictureLayout layoutOf(int clientWidth, int clientHeight, bool axes) {
    int W = clientWidth - 3 * kPanelMargin;
    int H = clientHeight - 2 * kPanelMargin;
    if (H <= 0) {
        W = 0;
        H = 0;
    }
    // A client 721 wide has W = 700: the map gets 4199 / 7 = 599 columns and the legend 699 / 7 =
    // 99.
    const int mapWidth = W != 0 ? (6 * W - 1) / 7 : 0;
    const int legendWidth = W != 0 ? (W - 1) / 7 : 0;
    PictureLayout layout;
    layout.mapRect = {kPanelMargin, kPanelMargin, kPanelMargin + mapWidth, kPanelMargin + H};
    const int legendLeft = layout.mapRect.right + kPanelMargin;
    layout.legendRect = {legendLeft, kPanelMargin, legendLeft + legendWidth, kPanelMargin + H};
    // The legend is already placed, so only the map gives up room.
    if (axes && mapWidth > axes::kAxisRoom && H > axes::kAxisRoom) {
        layout.mapRect.left += axes::kAxisRoom;
        layout.mapRect.bottom -= axes::kAxisRoom;
    }
    return layout;
}

}  // namespace isoline

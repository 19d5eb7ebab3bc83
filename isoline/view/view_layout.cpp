/*
 * Places the map and the legend side by side in the space the margins leave, about six parts to
 * one.
 */
#include "isoline/view/view_layout.h"

namespace isoline {

ViewLayout layoutFor(int clientWidth, int clientHeight) {
    int W = clientWidth - 3 * panelMargin;
    int H = clientHeight - 2 * panelMargin;
    if (H <= 0) {
        W = 0;
        H = 0;
    }
    // For W = 700 the map gets 4199 / 7 = 599 columns and the legend 699 / 7 = 99.
    const int mapWidth = W != 0 ? (6 * W - 1) / 7 : 0;
    const int legendWidth = W != 0 ? (W - 1) / 7 : 0;
    ViewLayout layout;
    layout.mapRect = {panelMargin, panelMargin, panelMargin + mapWidth, panelMargin + H};
    const int legendLeft = layout.mapRect.right + panelMargin;
    layout.legendRect = {legendLeft, panelMargin, legendLeft + legendWidth, panelMargin + H};
    return layout;
}

}  // namespace isoline

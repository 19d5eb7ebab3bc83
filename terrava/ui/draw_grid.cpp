/*
 * Draws dashed lines across the map through the inner grid nodes, then restores the previous pen.
 */
#include "terrava/ui/view_drawing.h"

namespace terrava {

void drawGrid(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    if (!hasMapArea(view)) return;
    const int W = view.mapWidth;
    const int H = view.mapHeight;
    const gdi::Pen previous = painter.selectPen({gdi::PenStyle::Dash, 1, kGridLineColor});
    // The border nodes are left out, so two nodes give no line and no division by zero. With W =
    // 300 and 4 nodes, k = 1 gives x = 130.
    for (int k = 1; k <= grid.nodeCountX - 2; ++k) {
        const int x = static_cast<int>(static_cast<double>(W) * k / (grid.nodeCountX - 1) + 0.5 + 30);
        painter.moveTo(x, 30);
        painter.lineTo(x, H + 30);
    }
    for (int k = 1; k <= grid.nodeCountY - 2; ++k) {
        const int y = static_cast<int>(static_cast<double>(H) * k / (grid.nodeCountY - 1) + 0.5 + 30);
        painter.moveTo(30, y);
        painter.lineTo(W + 30, y);
    }
    painter.selectPen(previous);
}

}  // namespace terrava

/*
 * Strokes one dashed line for each inner node column and row, spaced in proportion to the map's
 * pixel size; the outer nodes lie on the map's edges and get none.
 */
#include "terrava/view/view_drawing.h"

namespace terrava {

void drawGrid(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    if (!L.hasMap()) return;
    const int W = L.mapWidth;
    const int H = L.mapHeight;
    const gdi::SavedAttributes saved(painter);
    painter.selectPen({gdi::PenStyle::Dash, 1, kGridLineColor});
    for (int k = 1; k <= grid.nodeCountX - 2; ++k) {
        // Adding 0.5 before truncating rounds to the nearest pixel: W 100, 4 nodes and mapLeft 30
        // give 63 and 97.
        const int x = static_cast<int>(static_cast<double>(W) * k / (grid.nodeCountX - 1) + 0.5 +
                                       L.mapLeft());
        painter.moveTo(x, L.mapTop());
        painter.lineTo(x, L.mapBottom());
    }
    for (int k = 1; k <= grid.nodeCountY - 2; ++k) {
        const int y =
            static_cast<int>(static_cast<double>(H) * k / (grid.nodeCountY - 1) + 0.5 + L.mapTop());
        painter.moveTo(L.mapLeft(), y);
        painter.lineTo(L.mapRight(), y);
    }
}

}  // namespace terrava

#include "terrava/ui/view_drawing.h"

namespace terrava {
namespace {

// The outline from (a, b) to (c, d): down, right, up and back, each line
// leaving out its end pixel, so all four corners are set.
void outline(gdi::Painter& painter, int a, int b, int c, int d) {
    painter.moveTo(a, b);
    painter.lineTo(a, d);
    painter.lineTo(c, d);
    painter.lineTo(c, b);
    painter.lineTo(a, b);
}

}  // namespace

void drawFrame(gdi::Painter& painter, const GridFunction&, const TerravaViewState& view) {
    const int W = view.mapWidth;
    const int H = view.mapHeight;
    const gdi::Pen previous = painter.selectPen(gdi::Pen::solid(gdi::kBlack));
    outline(painter, 0, 0, W + 200, H + 60);
    if (view.showValue) outline(painter, 30, 30, W + 30, H + 30);
    outline(painter, W + 60, 30, W + 170, H + 30);
    outline(painter, W + 69, 39, W + 100, H + 20);
    painter.selectPen(previous);
}

}  // namespace terrava

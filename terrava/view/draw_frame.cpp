#include "terrava/view/view_drawing.h"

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
    const PictureLayout L = layoutOf(view);
    const gdi::SavedAttributes saved(painter);
    painter.selectPen(gdi::Pen::solid(gdi::kBlack));
    outline(painter, 0, 0, L.drawingRight(), L.drawingBottom());
    if (view.showValue && L.hasMap()) {
        outline(painter, L.mapLeft(), L.mapTop(), L.mapRight(), L.mapBottom());
    }
    if (fitting::legendBoxFits(L)) {
        outline(painter, L.legendLeft(), L.legendTop(), L.legendRight(), L.legendBottom());
    }
    if (fitting::stripFits(L)) {
        outline(painter, L.stripBoxLeft(), L.stripBoxTop(), L.stripBoxRight(), L.stripBoxBottom());
    }
    if (L.noDataSwatch && L.stripRows() > 0) {
        outline(painter, L.stripBoxLeft(), L.swatchBoxTop(), L.stripBoxRight(),
                L.swatchBoxBottom());
    }
}

}  // namespace terrava

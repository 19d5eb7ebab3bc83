#include "quivera/view/picture.h"

#include "quivera/view/draw_legend.h"

namespace quivera {

void drawPicture(gdi::Painter& painter, const VectorField& field, const FieldLayout& layout,
                 DisplayMode mode, int clientWidth) {
    drawFieldArrows(painter, field, layout, mode);
    if (!mode.gray) drawLegend(painter, field, layout, clientWidth);
}

}  // namespace quivera

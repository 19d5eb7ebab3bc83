/*
 * Divides the client area into a legend strip on the right, optional room for axes at the left and
 * bottom, and the field between them. The cell sizes come from the field's final rectangle and the
 * origin from the cell sizes, so the steps must keep this order.
 */
#include "quivera/view/layout.h"

#include <cmath>

#include "platform/axes/draw_axes.h"

namespace quivera {

PictureLayout layoutOf(gdi::Size client, const VectorField& field, bool axes) {
    PictureLayout layout;
    // The fraction is single precision, so the product is too.
    layout.legendWidth = static_cast<int>(static_cast<float>(client.width) * field.legendFraction);
    layout.fieldRight = client.width - layout.legendWidth;
    layout.fieldBottom = client.height;
    // Axes are dropped unless the field stays larger than the room they take.
    if (axes && layout.fieldRight > 2 * axes::kAxisRoom && client.height > 2 * axes::kAxisRoom) {
        layout.axes = true;
        layout.fieldLeft = axes::kAxisRoom;
        layout.fieldBottom -= axes::kAxisRoom;
    }
    layout.stepX = static_cast<float>(layout.fieldRight - layout.fieldLeft) /
                   static_cast<float>(field.xSteps + kMarginSteps);
    layout.stepY =
        static_cast<float>(layout.fieldBottom) / static_cast<float>(field.ySteps + kMarginSteps);
    layout.cellDiagonal = std::sqrt(layout.stepX * layout.stepX + layout.stepY * layout.stepY);
    // Truncation puts the origin on a whole pixel: a stepX of 18.6 moves it 18 right of fieldLeft.
    layout.originX = layout.fieldLeft + static_cast<int>(layout.stepX);
    layout.originY = static_cast<int>(layout.stepY);
    return layout;
}

}  // namespace quivera

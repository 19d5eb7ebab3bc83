#include "quivera/view/layout.h"

#include <cmath>

namespace quivera {

FieldLayout layoutField(gdi::Size client, const VectorField& field) {
    FieldLayout layout;
    // The fraction is single precision, so the product is too.
    layout.legendWidth = static_cast<int>(static_cast<float>(client.width) * field.legendFraction);
    layout.fieldRight = client.width - layout.legendWidth;
    layout.fieldBottom = client.height;
    layout.stepX =
        static_cast<float>(layout.fieldRight) / static_cast<float>(field.xSteps + kMarginSteps);
    layout.stepY =
        static_cast<float>(client.height) / static_cast<float>(field.ySteps + kMarginSteps);
    layout.cellDiagonal = std::sqrt(layout.stepX * layout.stepX + layout.stepY * layout.stepY);
    layout.originX = static_cast<int>(layout.stepX);
    layout.originY = static_cast<int>(layout.stepY);
    return layout;
}

}  // namespace quivera

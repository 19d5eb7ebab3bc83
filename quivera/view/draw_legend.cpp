#include "quivera/view/draw_legend.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/cli/c_number.h"
#include "quivera/field/field_defaults.h"

namespace quivera {
namespace {

// "%.2f" with "." as the decimal point whatever the process locale.
std::string labelOf(float value) {
    return cli::formatFixed(value, 2);
}

}  // namespace

void drawLegend(gdi::Painter& painter, const VectorField& field, const FieldLayout& layout,
                int clientRight) {
    const int n = field.levelCount;
    if (n < 0 || n > kMaxLevelCount || field.levels.size() < static_cast<std::size_t>(n) ||
        field.colors.size() < static_cast<std::size_t>(n) + 1)
        return;  // not a field the program makes
    // Each label is formatted and measured once.
    std::array<std::string, kMaxLevelCount> labels;
    int labelWidth = 0;
    for (int k = 0; k < n; ++k) {
        labels[k] = labelOf(field.levels[k]);
        labelWidth = std::max(labelWidth, painter.textExtent(labels[k].data()).width);
    }
    const gdi::Pen savedPen = painter.selectPen(gdi::Pen::null());
    const int right = clientRight;
    const int column = right - labelWidth;  // left edge of the label column
    if (layout.fieldRight > column) {
        painter.selectPen(savedPen);
        return;
    }
    const std::string minimum = labelOf(field.minMagnitude);
    const int halfHeight = painter.textExtent(minimum.data()).height / 2;
    const int top = layout.originY;
    const double bandHeight =
        static_cast<double>(layout.fieldBottom - 2 * layout.originY) / (n + 1);
    for (int k = 0; k <= n; ++k) {
        const double boundary = (n - k) * bandHeight;  // top of band k below the strip's top
        painter.selectBrush(gdi::Brush::solid(field.colors[k]));
        painter.rectangle({layout.fieldRight, top + static_cast<int>(boundary), column,
                           top + static_cast<int>((n - k + 1) * bandHeight)});
        if (k < n) {
            painter.drawText(labels[k].data(),
                             {column, top + static_cast<int>(boundary - halfHeight), right,
                              top + static_cast<int>(boundary + halfHeight)},
                             gdi::kTextLeft | gdi::kTextTop);
        }
    }
    const int bottom = layout.fieldBottom - layout.originY;
    painter.drawText(minimum.data(), {column, bottom - halfHeight, right, bottom + halfHeight},
                     gdi::kTextLeft | gdi::kTextTop);
    painter.drawText(labelOf(field.maxMagnitude).data(),
                     {column, top - halfHeight, right, top + halfHeight},
                     gdi::kTextLeft | gdi::kTextTop);
    painter.selectPen(savedPen);
}

}  // namespace quivera

#include "quivera/view/draw_legend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/readable_number.h"
#include "quivera/field/field_defaults.h"
#include "quivera/field/levels.h"

namespace quivera {

LegendLabels legendLabels(gdi::Painter& painter, const VectorField& field,
                          const PictureLayout& layout, int clientRight) {
    LegendLabels labels;
    const int n =
        std::max(0, std::min<int>(field.levelCount, static_cast<int>(field.levels.size())));
    const std::vector<double> levels(field.levels.begin(), field.levels.begin() + n);
    // A level label fits when the legend keeps room for it beside the arrows.
    const int room = clientRight - layout.fieldRight;
    labels.levels =
        base::levelLabels(levels, kLegendDecimals, [&painter, room](const std::string& t) {
            return painter.textExtent(t.data()).width <= room;
        });
    for (const std::string& label : labels.levels) {
        labels.columnWidth = std::max(labels.columnWidth, painter.textExtent(label.data()).width);
    }
    // The least and greatest magnitudes fit in the label column.
    const base::LabelFits inColumn = [&painter, &labels](const std::string& t) {
        return painter.textExtent(t.data()).width <= labels.columnWidth;
    };
    // The ends of the range the bands cut: a fixed range's, else the magnitudes' own.
    labels.minimum = base::valueLabel(bandLow(field), kLegendDecimals, inColumn);
    labels.maximum = base::valueLabel(bandHigh(field), kLegendDecimals, inColumn);
    return labels;
}

void drawLegend(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                int clientRight) {
    const int n = field.levelCount;
    if (n < 0 || n > kMaxLevelCount || field.levels.size() < static_cast<std::size_t>(n) ||
        field.colors.size() < static_cast<std::size_t>(n) + 1)
        return;  // not a field the program makes
    // Each label is formatted and measured once.
    const LegendLabels labels = legendLabels(painter, field, layout, clientRight);
    const int labelWidth = labels.columnWidth;
    const gdi::SavedAttributes saved(painter);
    painter.selectPen(gdi::Pen::null());
    const int right = clientRight;
    const int column = right - labelWidth;  // left edge of the label column
    if (layout.fieldRight > column) return;
    const int halfHeight = painter.textExtent(labels.minimum.data()).height / 2;
    const int top = layout.originY;
    const double bandHeight =
        static_cast<double>(layout.fieldBottom - 2 * layout.originY) / (n + 1);
    for (int k = 0; k <= n; ++k) {
        const double boundary = (n - k) * bandHeight;  // top of band k below the strip's top
        painter.selectBrush(gdi::Brush::solid(field.colors[k]));
        painter.rectangle({layout.fieldRight, top + static_cast<int>(boundary), column,
                           top + static_cast<int>((n - k + 1) * bandHeight)});
        if (k < n) {
            painter.drawText(labels.levels[static_cast<std::size_t>(k)].data(),
                             {column, top + static_cast<int>(boundary - halfHeight), right,
                              top + static_cast<int>(boundary + halfHeight)},
                             gdi::kTextLeft | gdi::kTextTop);
        }
    }
    const int bottom = layout.fieldBottom - layout.originY;
    painter.drawText(labels.minimum.data(),
                     {column, bottom - halfHeight, right, bottom + halfHeight},
                     gdi::kTextLeft | gdi::kTextTop);
    painter.drawText(labels.maximum.data(), {column, top - halfHeight, right, top + halfHeight},
                     gdi::kTextLeft | gdi::kTextTop);
}

}  // namespace quivera

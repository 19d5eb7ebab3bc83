#pragma once
// The colour legend right of the arrows (colour mode only): one band per magnitude band,
// lowest at the bottom, spanning the grid's height; each level's value written at the
// boundary between its two bands, the least and greatest magnitudes at the bottom and
// top edges. Labels are "%.2f" in the painter's font and text colours, or the short form
// where "%.2f" would not tell neighbouring levels apart or not fit (base::readable_number).

#include <string>
#include <vector>

#include "platform/gdi/painter.h"
#include "quivera/field/vector_field.h"
#include "quivera/view/layout.h"

namespace quivera {

// The legend's own format, "%.2f".
inline constexpr int kLegendDecimals = 2;

// What the legend writes, measured with the painter's font.
struct LegendLabels {
    // The levels' labels, lowest first: "%.2f" where those tell neighbours apart and each
    // leaves the legend room beside the arrows (no wider than clientRight - fieldRight),
    // else the fewest significant digits that do; "%.2f" when no form does.
    std::vector<std::string> levels;
    int columnWidth = 0;  // the widest of them: the label column's width W
    // The least and greatest magnitudes: "%.2f", or where that reads as zero or is wider
    // than the column, the most significant digits that fit (else "%.2f", cut).
    std::string minimum;
    std::string maximum;
};
LegendLabels legendLabels(gdi::Painter& painter, const VectorField& field,
                          const PictureLayout& layout, int clientRight);

// Draws the legend with the painter's current font and text colours, leaving its pen
// as it was. clientRight is the right edge of the client area. The label column at
// the right edge is as wide as the widest level label (W); the bands fill fieldRight to
// clientRight - W with no outline. When the arrow area reaches beyond clientRight - W
// there is no room, and nothing is drawn.
void drawLegend(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                int clientRight);

}  // namespace quivera

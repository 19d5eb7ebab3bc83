#pragma once
// The colour legend right of the arrows (colour mode only): one band per magnitude band,
// lowest at the bottom, spanning the grid's height; each level's value written at the
// boundary between its two bands, the least and greatest magnitudes at the bottom and
// top edges. Labels are "%.2f" in the painter's font and text colours.

#include "platform/gdi/painter.h"
#include "quivera/field/vector_field.h"
#include "quivera/view/layout.h"

namespace quivera {

// Draws the legend with the painter's current font and text colours, leaving its pen
// as it was. clientRight is the right edge of the client area. The label column at
// the right edge is as wide as the widest level label (W); the bands fill fieldRight to
// clientRight - W with no outline. When the arrow area reaches beyond clientRight - W
// there is no room, and nothing is drawn.
void drawLegend(gdi::Painter& painter, const VectorField& field, const FieldLayout& layout,
                int clientRight);

}  // namespace quivera

#pragma once
// Glossary:
//   client area - the view's picture: clientWidth x clientHeight pixels, origin at the
//                 top left, y growing downwards.
//   arrow area  - the client area left of the legend, columns 0 to fieldRight - 1.
//   grid area   - the arrow area less a margin of one grid step on every side: grid
//                 column 0 stands at originX, the top grid row (y = yMax) at originY.
//   legend      - the strip right of the arrow area: the colour bands, then the column
//                 of level labels at the right edge.
//   axes room   - with the axes on, the strips left of the arrow area and below it that
//                 the axes take (axes::kAxisRoom pixels each): the arrow area, its grid and
//                 the legend's height shrink by exactly that.
//
// Where the arrows go for a client area of a given size. Steps and the cell diagonal
// are single precision; pixels are truncated toward zero.

#include "platform/gdi/geometry.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// The grid keeps one step of margin on each side, so a row of xSteps intervals spans
// xSteps + 2 steps of the arrow area.
inline constexpr int kMarginSteps = 2;

struct PictureLayout {
    bool axes = false;          // the axes room is taken
    int fieldLeft = 0;          // left edge of the arrow area: 0, or the axes room
    int legendWidth = 0;        // client width x legendFraction, truncated
    int fieldRight = 0;         // right edge of the arrow area, left edge of the legend
    int fieldBottom = 0;        // bottom of the client area, above the axes room
    float stepX = 0.0f;         // pixels between grid columns
    float stepY = 0.0f;         // pixels between grid rows
    float cellDiagonal = 0.0f;  // sqrt(stepX^2 + stepY^2)
    int originX = 0;            // pixel of grid column 0: fieldLeft + stepX truncated
    int originY = 0;            // pixel of the top grid row: stepY truncated

    // Whether pixel p lies in the grid area (the right and bottom margins excluded).
    bool inGridArea(gdi::Point p) const {
        return originY <= p.y && p.y < fieldBottom - originY && originX <= p.x &&
               p.x < fieldRight - marginX();
    }
    // The one-step margin on the left and right of the grid, in whole pixels.
    int marginX() const { return originX - fieldLeft; }
    // Pixels from grid column 0 to the right margin, and from the top grid row to the
    // bottom margin.
    int gridWidth() const { return fieldRight - fieldLeft - 2 * marginX(); }
    int gridHeight() const { return fieldBottom - 2 * originY; }
};

// With axes, the arrow area gives up the axes room on its left and at the bottom (none of
// it when that would leave the area no more than the room itself either way).
PictureLayout layoutOf(gdi::Size client, const VectorField& field, bool axes = false);

}  // namespace quivera

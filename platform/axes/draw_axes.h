#pragma once
// Glossary:
//   map edge  the first pixel row below the map and the first pixel column left of it: the
//             ticks hang from there outwards, kTickLength pixels long
//   room      what the axes take from the map on its left and below it: the ticks, a gap and
//             one line of text (the y labels are rotated to run upwards along the edge)
//
// The axes of a map drawn through the drawing layer, so the window, the exports and the
// tests see the same pixels. The ticks themselves come from axis_ticks.h.

#include "platform/axes/axis_ticks.h"
#include "platform/gdi/painter.h"

namespace axes {

inline constexpr int kTickLength = 4;        // pixels of a tick mark, from the map edge outwards
inline constexpr int kLabelDistance = 2;     // between a tick's end and its label
inline constexpr int kLabelLineHeight = 13;  // the default font's line height
// The room the axes take on the left of the map and below it.
inline constexpr int kAxisRoom = kTickLength + kLabelDistance + kLabelLineHeight + 1;

// Where the two axes lie, in drawing coordinates.
struct AxisFrame {
    int xStart = 0;   // column of offset 0 along the x axis (the low end, at the left)
    int xLength = 0;  // pixels of the x axis's span
    int xEdge = 0;    // the row below the map where the x ticks start
    int yStart = 0;   // row of offset 0 along the y axis (the low end, at the bottom)
    int yLength = 0;  // pixels of the y axis's span, upwards from yStart
    int yEdge = 0;    // the column left of the map where the y ticks start
};

// The length of a label in the painter's current font (its text width).
LabelLength labelLengthIn(const gdi::Painter& painter);

// The x ticks below the map (black, 1 pixel: rows xEdge .. xEdge + 3 at xStart + offset)
// with their labels under them, and the y ticks left of it (columns yEdge - 3 .. yEdge at
// row yStart - offset) with their labels rotated to run upwards, each label's box ending
// kLabelDistance pixels from its tick. Text on a transparent background in the default
// font; the painter's pen, font, text colour and background mode are as they were after.
void drawAxes(gdi::Painter& painter, const AxisFrame& frame, const AxisTicks& x,
              const AxisTicks& y);

}  // namespace axes

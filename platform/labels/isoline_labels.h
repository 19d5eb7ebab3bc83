#pragma once

#include "platform/labels/label_drawing.h"
#include "platform/labels/label_placement.h"
#include "platform/labels/polylines.h"

// Values written along isolines, for any program that draws isolines as pixel segments.
//
// Glossary:
//   polyline   the segments of one level joined end to end where they share an end pixel;
//              closed when it comes back to its first pixel
//   arc        a distance along a polyline, in pixels, from its first point
//   label      one level's text centred on a point of a polyline, turned to follow the
//              line's chord under the text and kept upright (never upside down)
//   gap        the arc interval around a label where the line is not drawn
//   box        a label's text box grown by the padding on every side, turned with the text
//
// A label goes only where the line under it stays within kBendTolerance of the chord between
// the ends of its gap, that chord is nearly as long as the gap and the line turns by no more
// than kMaxTurn anywhere near it (no sharp bend), where its box
// lies inside the frame and meets neither an obstacle (a legend) nor a box placed before. Each
// polyline long enough gets one label per `spacing` of arc, evenly spread; a line shorter than
// kMinimumLengthFactor text widths gets none. Everything is computed in a fixed order from the
// input alone, so the same input gives the same layout.
//
// This header is the door the programs use: chaining is in polylines.h, placement in
// label_placement.h, breaking the lines and drawing in label_drawing.h.

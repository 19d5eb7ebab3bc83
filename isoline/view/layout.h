#pragma once

#include "platform/gdi/geometry.h"

// Glossary:
//   client area  the view's whole drawing surface, cw x ch pixels
//   map panel    the left panel, six sevenths of the width between the margins
//   legend panel the right panel, one seventh
//   margin       the free strip around and between the panels
//   axes room    with the axes on, the strips on the left of the map panel and below it that
//                the axes take (axes::kAxisRoom pixels each): the panel shrinks by exactly that
//
// Panel rectangles keep the drawing layer's convention: right and bottom are one past the
// last column and row. A client area narrower than 22 or lower than 15 pixels gives empty or
// inverted rectangles, in which nothing is drawn.

namespace isoline {

inline constexpr int kPanelMargin = 7;

struct PictureLayout {
    gdi::Rect mapRect;
    gdi::Rect legendRect;
};

// W = cw - 3 margins and H = ch - 2 margins (both 0 when H <= 0); the map takes
// (6W - 1) / 7 and the legend (W - 1) / 7 of W, cut toward zero: 6W/7 and W/7, but one
// less when W is a multiple of 7.
// With axes, the map panel then gives up its axes room on the left and at the bottom (none
// of it when that leaves the panel no pixel).
PictureLayout layoutOf(int clientWidth, int clientHeight, bool axes = false);

}  // namespace isoline

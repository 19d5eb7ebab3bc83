#pragma once
// The arrows of the field image and the watch arrow. In colour mode every arrow is
// c0 cell diagonals long and takes the colour of its magnitude band (pen and brush);
// in gray mode arrows are black and their length is proportional to the magnitude,
// the greatest being c0 cell diagonals.

#include <limits>

#include "platform/gdi/painter.h"
#include "quivera/field/vector_field.h"
#include "quivera/view/draw_arrow.h"
#include "quivera/view/layout.h"

namespace quivera {

struct DisplayMode {
    bool gray = false;       // black arrows scaled by magnitude, no legend
    bool solidHead = false;  // filled arrow heads
    bool arrows = true;      // the grid's arrows are drawn (the streamlines may stand alone)
};

// The length in pixels of the arrow of a vector of magnitude m, or NaN when the arrow
// has none and is not drawn: a NaN or infinite vector, or gray mode while maxMagnitude is
// NaN or infinite. In gray mode with maxMagnitude 0 every arrow is 0 long (it collapses
// to its tail).
float arrowLength(const VectorField& field, const PictureLayout& layout, bool gray, float m);

// Every visible grid point's arrow, row 0 (y = yMin) at the bottom; invisible points
// leave the surface untouched.
void drawFieldArrows(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                     DisplayMode mode);

// The point of the domain under pixel p of the grid area, in single precision; the top
// of the grid area is y = yMax.
FormulaVariables watchDomainPoint(const VectorField& field, const PictureLayout& layout,
                                  gdi::Point p);

// The watch arrow at pointer: both formulas evaluated once at the domain point under it
// (kept in the field's samplePoint), its tail exactly at the pointer, in the colour of
// its band (black in gray mode). Outside the grid area it has no geometry.
struct WatchArrow {
    ArrowGeometry geometry;
    gdi::ColorWord color = gdi::kBlack;
    bool inField = false;  // the pointer is in the grid area: the values below hold
    FormulaVariables point{};
    float vx = 0.0f;
    float vy = 0.0f;
    float magnitude = 0.0f;
};
WatchArrow watchArrow(VectorField& field, const PictureLayout& layout, DisplayMode mode,
                      gdi::Point pointer);

// Draws it with a pen and a brush of its colour.
void drawWatchArrow(gdi::Painter& painter, const WatchArrow& arrow, DisplayMode mode);

}  // namespace quivera

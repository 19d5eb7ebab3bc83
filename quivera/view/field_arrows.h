#pragma once
// The arrows of the field image and the watch arrow. In colour mode every arrow is
// c0 cell diagonals long and takes the colour of its magnitude band (pen and brush);
// in gray mode arrows are black and their length is proportional to the magnitude,
// the greatest being c0 cell diagonals.

#include <limits>
#include <vector>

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
// The same with the cell diagonal given (a data field's, dataArrowNodes).
float arrowLength(const VectorField& field, float cellDiagonal, bool gray, float m);

// Which nodes of a field of data show arrows at a layout: along each axis from its first
// node, every next node at least field.spacing pixels past the last one taken, so the
// arrows spread evenly on the screen (every node with spacing 0); and the diagonal of
// the cells between the nodes taken, on average, which the arrows' length is measured in.
struct DataArrowNodes {
    std::vector<int> columns;
    std::vector<int> rows;
    float cellDiagonal = 0.0f;
    bool thinned = false;  // some nodes show no arrow for the spacing
};
DataArrowNodes dataArrowNodes(const VectorField& field, const PictureLayout& layout);

// The pixel offsets of a data field's column j right of originX and of its row i below
// originY (the top row), exact; the nodes stand at their coordinates, not evenly.
double dataColumnOffset(const VectorField& field, const PictureLayout& layout, int j);
double dataRowOffset(const VectorField& field, const PictureLayout& layout, int i);

// Every visible grid point's arrow, row 0 (y = yMin) at the bottom; invisible points
// leave the surface untouched. A field of data draws the arrows of dataArrowNodes, a
// zero vector as a dot of its band's colour (a hole shows nothing).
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
    bool noData = false;   // a field of data with a hole at the node under the pointer
    int row = -1;          // a field of data: the node under the pointer
    int column = -1;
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

#pragma once

#include "platform/gdi/painter.h"

// Toolbar pictures of Isoline's view commands, 16 x 16 pixels each, drawn with the drawing
// layer on a transparent square (see platform/app/tool_picture.h).
//
// Glossary: a cell is one rectangle of the mesh; its diagonals cut it into the four
// triangles the triangle modes interpolate in.
namespace isoline {

inline constexpr int kToolPictureSide = 16;

void drawBlackWhitePicture(gdi::Painter& p);           // a ramp from black to white
void drawBuildTypePicture(gdi::Painter& p);            // an isoline across a cell's triangles
void drawMeshPicture(gdi::Painter& p);                 // uneven grid lines on a sheet
void drawMapPicture(gdi::Painter& p);                  // blue, green and red colour bands
void drawIsolinesPicture(gdi::Painter& p);             // nested closed isolines
void drawClearIsolinePicture(gdi::Painter& p);         // a bold isoline crossed out in red
void drawZoomInPicture(gdi::Painter& p);               // a magnifying glass with a plus
void drawZoomOutPicture(gdi::Painter& p);              // a magnifying glass with a minus
void drawUndoPicture(gdi::Painter& p);                 // an arrow turning back to the left
void drawRedoPicture(gdi::Painter& p);                 // the same arrow turning to the right
void drawTriangleBarycentricPicture(gdi::Painter& p);  // a triangle blended from its corners
void drawTriangleBilinearPicture(gdi::Painter& p);     // a cell blended in its four triangles
void drawQuadBilinearPicture(gdi::Painter& p);         // a cell blended from its four corners

}  // namespace isoline

#pragma once

#include "platform/gdi/painter.h"

// Toolbar pictures of Terrava's view commands, 25 x 25 pixels each, drawn
// with the drawing layer on a transparent square (see platform/app/tool_picture.h).
namespace terrava {

void drawShowValuePicture(gdi::Painter& p);          // pointer with its readout lines
void drawInterpolationOffPicture(gdi::Painter& p);   // hard colour bands
void drawGridPicture(gdi::Painter& p);               // grid lines in a frame
void drawMapPicture(gdi::Painter& p);                // a smoothly blended colour map
void drawIsolinePicture(gdi::Painter& p);            // nested closed isolines
void drawEraseUserIsolinesPicture(gdi::Painter& p);  // an eraser over an isoline
void drawHachuresPicture(gdi::Painter& p);           // an isoline with ticks on one side
void drawControlPointsPicture(gdi::Painter& p);      // a broken line with discs at its points
void drawParabolicPicture(gdi::Painter& p);          // a curve over its straight chord

}  // namespace terrava

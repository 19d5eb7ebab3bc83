#pragma once

#include "platform/gdi/painter.h"

// Toolbar pictures of the framework commands the programs share (see
// tool_picture.h); New, Open, Save and About are drawn to fit the picture's
// square whatever its size (25 x 25, 16 x 16, 16 x 15). Each program draws its
// own commands' pictures.
namespace app {

void drawNewPicture(gdi::Painter& p);    // a blank page with a folded corner
void drawOpenPicture(gdi::Painter& p);   // an opened yellow folder
void drawSavePicture(gdi::Painter& p);   // a diskette
void drawAboutPicture(gdi::Painter& p);  // a question mark in a blue disc

// Drawn for a 25 x 25 square only.
void drawCutPicture(gdi::Painter& p);    // open scissors
void drawCopyPicture(gdi::Painter& p);   // two written sheets, one over the other
void drawPastePicture(gdi::Painter& p);  // a clipboard with a sheet on it
void drawPrintPicture(gdi::Painter& p);  // a printer with a sheet coming out

}  // namespace app

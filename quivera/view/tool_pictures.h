#pragma once

#include "platform/gdi/painter.h"

// Toolbar pictures of Quivera's commands that the platform has no picture for, 25 x 25
// pixels each, drawn with the drawing layer on a transparent square (see
// platform/app/tool_picture.h).
namespace quivera {

void drawParametersPicture(gdi::Painter& p);  // three sliders set to different values
void drawGrayModePicture(gdi::Painter& p);    // coloured arrows beside black ones of
                                              // different lengths
void drawSolidHeadPicture(gdi::Painter& p);   // one arrow with a filled head

}  // namespace quivera

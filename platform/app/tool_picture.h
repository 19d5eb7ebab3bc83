#pragma once

#include <wx/bitmap.h>

#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"

// Toolbar pictures drawn with the drawing layer, so they need no image files.
//
// Glossary: a tool picture is a routine that draws on a surface of the
// toolbar's picture size (kToolPictureSize square unless a frame says
// otherwise); every pixel it leaves in kToolTransparent shows the toolbar
// behind it.
namespace app {

using ToolPicture = void (*)(gdi::Painter& painter);

inline constexpr int kToolPictureSize = 25;
inline constexpr gdi::ColorWord kToolTransparent = gdi::rgb(255, 0, 255);

// The picture on a surface of size filled with kToolTransparent.
gdi::Surface renderToolPicture(ToolPicture draw,
                               gdi::Size size = {kToolPictureSize, kToolPictureSize});
// The same as a bitmap with kToolTransparent pixels transparent.
wxBitmap toolBitmap(ToolPicture draw, gdi::Size size = {kToolPictureSize, kToolPictureSize});

}  // namespace app

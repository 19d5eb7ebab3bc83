#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// Bridges between drawing-layer surfaces and wx images.
//
// Glossary: a surface holds colour words 0x00BBGGRR; a wxImage holds packed
// RGB bytes (and an optional alpha plane). "part" is a rectangle in surface
// pixels; whatever of it lies outside the surface is left out.
namespace app {

// Copies part of a surface into an RGB image of the part's size (clipped to
// the surface). An empty part gives an invalid image.
wxImage surfaceToImage(const gdi::Surface& surface, const gdi::Rect& part);

// The whole surface scaled to size, nearest pixel: image pixel (x, y) shows
// surface pixel (x * width / size.width, y * height / size.height), truncated,
// so every source pixel covers an equal run of image pixels, give or take one.
wxImage scaledSurfaceImage(const gdi::Surface& surface, gdi::Size size);

// The whole surface, with every pixel of colour `transparent` fully
// transparent and every other pixel opaque (for toolbar pictures).
wxImage surfaceToImage(const gdi::Surface& surface, gdi::ColorWord transparent);

// The whole surface as an icon (a program's window icon from its icon picture).
wxIcon surfaceIcon(const gdi::Surface& surface);

// Draws part of a surface onto dc with the part's top-left corner at `at`
// (logical coordinates of dc), in one block copy.
void drawSurface(wxDC& dc, const gdi::Surface& surface, const gdi::Rect& part, const wxPoint& at);

}  // namespace app

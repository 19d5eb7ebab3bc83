#pragma once

namespace gdi {

// Flags of Painter::drawText, combined with |. Left and top are the defaults (0).
enum TextFormat : unsigned {
    kTextLeft = 0x0,
    kTextTop = 0x0,
    kTextCenter = 0x1,       // centred horizontally in the rectangle
    kTextVCenter = 0x4,      // centred vertically (meaningful with kTextSingleLine)
    kTextSingleLine = 0x20,  // one line; line breaks are not honoured
    kTextNoClip = 0x100,     // draw beyond the rectangle instead of clipping to it
    kTextNoPrefix = 0x800,   // '&' is an ordinary character (it always is here)
};

enum class BackgroundMode { Opaque, Transparent };

// Raster operations for lines and shape outlines and fills.
enum class RasterOp { CopyPen, Invert };

}  // namespace gdi

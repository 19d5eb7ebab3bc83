#pragma once

#include "platform/gdi/color.h"

namespace gdi {

enum class BrushStyle { Solid, Hollow };

// A brush fills the inside of rectangles, ellipses and polygons; a Hollow brush fills nothing.
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    ColorWord color = kWhite;

    static Brush solid(ColorWord c) { return {BrushStyle::Solid, c}; }
    static Brush hollow() { return {BrushStyle::Hollow, kBlack}; }
    static Brush stockWhite() { return solid(kWhite); }
    static Brush stockGrey() { return solid(rgb(128, 128, 128)); }
    friend bool operator==(const Brush&, const Brush&) = default;
};

}  // namespace gdi

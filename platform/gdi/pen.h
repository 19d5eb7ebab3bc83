#pragma once

#include "platform/gdi/color.h"

namespace gdi {

enum class PenStyle { Solid, Dash, Dot, DashDot, Null };

// A pen outlines lines and shapes. Width 1 or 2; a Null pen draws nothing.
// Dash, Dot and DashDot apply to width 1; a 2-pixel pen draws solid.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    ColorWord color = kBlack;

    static Pen solid(ColorWord c, int width = 1) { return {PenStyle::Solid, width, c}; }
    static Pen null() { return {PenStyle::Null, 1, kBlack}; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

}  // namespace gdi

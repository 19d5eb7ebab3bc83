#include "quivera/view/tool_pictures.h"

#include <array>

namespace quivera {
namespace {

constexpr gdi::ColorWord kInk = gdi::rgb(30, 30, 30);

// An arrow pointing right along row y, from x0 to its tip at x1, with a hollow head.
void rightArrow(gdi::Painter& p, int x0, int x1, int y, gdi::ColorWord c) {
    p.selectPen(gdi::Pen::solid(c));
    p.moveTo(x0, y);
    p.lineTo(x1 + 1, y);
    p.moveTo(x1, y);
    p.lineTo(x1 - 4, y - 3);
    p.moveTo(x1, y);
    p.lineTo(x1 - 4, y + 3);
}

}  // namespace

void drawParametersPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(235, 235, 235)));
    p.rectangle({1, 2, 24, 23});
    const int knobs[] = {15, 7, 12};
    for (int row = 0; row < 3; ++row) {
        const int y = 7 + 6 * row;
        p.selectPen(gdi::Pen::solid(gdi::rgb(90, 90, 90)));
        p.moveTo(4, y);
        p.lineTo(21, y);
        p.selectPen(gdi::Pen::solid(kInk));
        p.selectBrush(gdi::Brush::solid(gdi::rgb(50, 110, 210)));
        p.rectangle({knobs[row] - 2, y - 3, knobs[row] + 3, y + 4});
    }
}

void drawGrayModePicture(gdi::Painter& p) {
    // Colour mode: arrows of one length in band colours; gray mode: black arrows as
    // long as their vectors.
    const gdi::ColorWord colours[] = {gdi::rgb(220, 30, 30), gdi::rgb(30, 170, 40),
                                      gdi::rgb(40, 70, 230)};
    for (int row = 0; row < 3; ++row) {
        const int y = 5 + 7 * row;
        rightArrow(p, 1, 10, y, colours[row]);
        rightArrow(p, 13, 17 + 3 * row, y, kInk);
    }
}

void drawSolidHeadPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk, 2));
    p.moveTo(3, 21);
    p.lineTo(15, 9);
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(kInk));
    const std::array<gdi::Point, 3> head{{{22, 2}, {10, 5}, {19, 14}}};
    p.polygon(head);
}

}  // namespace quivera

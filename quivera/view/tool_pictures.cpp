#include "quivera/view/tool_pictures.h"

#include <array>

namespace quivera {
namespace {

constexpr gdi::ColorWord kInk = gdi::rgb(30, 30, 30);
constexpr gdi::ColorWord kPaper = gdi::kWhite;
constexpr gdi::ColorWord kText = gdi::rgb(120, 120, 120);

// A sheet of paper with three lines of writing.
void sheet(gdi::Painter& p, const gdi::Rect& r) {
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(kPaper));
    p.rectangle(r);
    p.selectPen(gdi::Pen::solid(kText));
    for (int y = r.top + 3; y + 2 < r.bottom; y += 3) {
        p.moveTo(r.left + 2, y);
        p.lineTo(r.right - 2, y);
    }
}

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

void drawCutPicture(gdi::Painter& p) {
    // Two blades crossing above the finger loops.
    p.selectPen(gdi::Pen::solid(gdi::rgb(110, 110, 120), 2));
    p.moveTo(8, 15);
    p.lineTo(17, 2);
    p.moveTo(17, 15);
    p.lineTo(8, 2);
    p.selectPen(gdi::Pen::solid(gdi::rgb(200, 30, 30), 2));
    p.selectBrush(gdi::Brush::hollow());
    p.ellipse({2, 14, 11, 23});
    p.ellipse({14, 14, 23, 23});
    p.setPixel(12, 8, kInk);  // the pivot
}

void drawCopyPicture(gdi::Painter& p) {
    sheet(p, {2, 2, 15, 18});
    sheet(p, {9, 7, 22, 23});
}

void drawPastePicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(170, 120, 60)));
    p.rectangle({3, 4, 19, 23});  // the board
    p.selectBrush(gdi::Brush::solid(gdi::rgb(190, 190, 190)));
    p.rectangle({7, 2, 15, 7});  // the clip
    sheet(p, {10, 9, 23, 24});
}

void drawPrintPicture(gdi::Painter& p) {
    sheet(p, {7, 2, 18, 12});  // the sheet going in
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(170, 170, 175)));
    p.rectangle({2, 10, 23, 19});                              // the body
    p.fillSolidRect({18, 12, 21, 14}, gdi::rgb(40, 170, 40));  // the lamp
    sheet(p, {6, 17, 19, 24});                                 // the printed sheet
}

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

#include "platform/app/stock_pictures.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr gdi::ColorWord kOutline = gdi::rgb(40, 40, 40);
constexpr int kDesignSide = 25;  // the coordinates below are for a 25 x 25 square

// Maps the design's coordinates onto the picture's square (its shorter side),
// so one drawing serves 25 x 25, 16 x 16 and 16 x 15 toolbars alike.
class Grid {
public:
    explicit Grid(const gdi::Painter& p)
        : side_(std::min(p.surface().width(), p.surface().height())) {}
    int operator()(int v) const { return v * side_ / kDesignSide; }
    gdi::Point at(int x, int y) const { return {(*this)(x), (*this)(y)}; }
    gdi::Rect box(int l, int t, int r, int b) const {
        return {(*this)(l), (*this)(t), (*this)(r), (*this)(b)};
    }
    // A pen of the design's width 2 stays 2 pixels wide only on large pictures.
    int wide() const { return side_ >= 20 ? 2 : 1; }

private:
    int side_;
};

}  // namespace

void drawNewPicture(gdi::Painter& p) {
    const Grid g(p);
    p.selectPen(gdi::Pen::solid(kOutline));
    p.selectBrush(gdi::Brush::solid(gdi::kWhite));
    const std::array<gdi::Point, 5> page{
        {g.at(5, 2), g.at(15, 2), g.at(20, 7), g.at(20, 22), g.at(5, 22)}};
    p.polygon(page);
    p.moveTo(g(15), g(2));
    p.lineTo(g(15), g(7));
    p.lineTo(g(21), g(7));
}

void drawOpenPicture(gdi::Painter& p) {
    const Grid g(p);
    p.selectPen(gdi::Pen::solid(kOutline));
    // The back of the folder with its tab, then the open front leaning forward.
    p.selectBrush(gdi::Brush::solid(gdi::rgb(214, 170, 50)));
    const std::array<gdi::Point, 6> back{
        {g.at(2, 6), g.at(9, 6), g.at(11, 8), g.at(19, 8), g.at(19, 20), g.at(2, 20)}};
    p.polygon(back);
    p.selectBrush(gdi::Brush::solid(gdi::rgb(250, 214, 90)));
    const std::array<gdi::Point, 4> front{{g.at(6, 12), g.at(23, 12), g.at(19, 20), g.at(2, 20)}};
    p.polygon(front);
    // A green arrow out of the folder says "open".
    p.selectPen(gdi::Pen::solid(gdi::rgb(0, 140, 0), g.wide()));
    p.moveTo(g(15), g(9));
    p.lineTo(g(21), g(3));
    p.moveTo(g(17), g(3));
    p.lineTo(g(22), g(3));
    p.moveTo(g(21), g(3));
    p.lineTo(g(21), g(8));
}

void drawSavePicture(gdi::Painter& p) {
    const Grid g(p);
    p.selectPen(gdi::Pen::solid(kOutline));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(40, 70, 160)));
    p.rectangle(g.box(3, 3, 22, 22));
    p.selectBrush(gdi::Brush::solid(gdi::kWhite));
    p.rectangle(g.box(7, 3, 18, 11));  // the label
    p.selectBrush(gdi::Brush::solid(gdi::rgb(190, 190, 190)));
    p.rectangle(g.box(8, 15, 17, 22));  // the shutter
    p.fillSolidRect(g.box(13, 16, 15, 20), kOutline);
}

void drawAboutPicture(gdi::Painter& p) {
    const Grid g(p);
    p.selectPen(gdi::Pen::solid(gdi::rgb(20, 60, 140)));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(50, 110, 210)));
    p.ellipse(g.box(1, 1, 24, 24));
    // The question mark: a hook of three strokes and a dot.
    p.selectPen(gdi::Pen::solid(gdi::kWhite, g.wide()));
    p.moveTo(g(8), g(9));
    p.lineTo(g(10), g(6));
    p.lineTo(g(15), g(6));
    p.lineTo(g(17), g(9));
    p.lineTo(g(12), g(13));
    p.lineTo(g(12), g(16));
    p.fillSolidRect(g.box(11, 18, 14, 21), gdi::kWhite);
}

namespace {

// The Edit and Print pictures are drawn for a 25 x 25 square.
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

}  // namespace app

#include "platform/app/stock_pictures.h"

#include <array>

namespace app {
namespace {

constexpr gdi::ColorWord kOutline = gdi::rgb(40, 40, 40);

}  // namespace

void drawNewPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kOutline));
    p.selectBrush(gdi::Brush::solid(gdi::kWhite));
    const std::array<gdi::Point, 5> page{{{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}};
    p.polygon(page);
    p.moveTo(15, 2);
    p.lineTo(15, 7);
    p.lineTo(21, 7);
}

void drawOpenPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kOutline));
    // The back of the folder with its tab, then the open front leaning forward.
    p.selectBrush(gdi::Brush::solid(gdi::rgb(214, 170, 50)));
    const std::array<gdi::Point, 6> back{{{2, 6}, {9, 6}, {11, 8}, {19, 8}, {19, 20}, {2, 20}}};
    p.polygon(back);
    p.selectBrush(gdi::Brush::solid(gdi::rgb(250, 214, 90)));
    const std::array<gdi::Point, 4> front{{{6, 12}, {23, 12}, {19, 20}, {2, 20}}};
    p.polygon(front);
    // A green arrow out of the folder says "open".
    p.selectPen(gdi::Pen::solid(gdi::rgb(0, 140, 0), 2));
    p.moveTo(15, 9);
    p.lineTo(21, 3);
    p.moveTo(17, 3);
    p.lineTo(22, 3);
    p.moveTo(21, 3);
    p.lineTo(21, 8);
}

void drawSavePicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kOutline));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(40, 70, 160)));
    p.rectangle({3, 3, 22, 22});
    p.selectBrush(gdi::Brush::solid(gdi::kWhite));
    p.rectangle({7, 3, 18, 11});  // the label
    p.selectBrush(gdi::Brush::solid(gdi::rgb(190, 190, 190)));
    p.rectangle({8, 15, 17, 22});  // the shutter
    p.fillSolidRect({13, 16, 15, 20}, kOutline);
}

void drawAboutPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(gdi::rgb(20, 60, 140)));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(50, 110, 210)));
    p.ellipse({1, 1, 24, 24});
    // The question mark: a hook of three strokes and a dot.
    p.selectPen(gdi::Pen::solid(gdi::kWhite, 2));
    p.moveTo(8, 9);
    p.lineTo(10, 6);
    p.lineTo(15, 6);
    p.lineTo(17, 9);
    p.lineTo(12, 13);
    p.lineTo(12, 16);
    p.fillSolidRect({11, 18, 14, 21}, gdi::kWhite);
}

}  // namespace app

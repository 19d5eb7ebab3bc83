/*
 * Draws the icon at the requested size from proportions alone: a gray frame on white, then eight
 * arrows of equal length around an empty centre cell. Each arrow lies at right angles to the line
 * from the centre to its cell, and its colour tells corner cells from side cells.
 */
#include "quivera/view/program_icon_picture.h"

#include <array>
#include <cmath>

#include "platform/gdi/painter.h"

namespace quivera {

gdi::Surface drawQuiveraIcon(int size) {
    gdi::Surface icon(size, size, gdi::kWhite);
    gdi::Painter p(icon);
    p.selectPen(gdi::Pen::solid(gdi::rgb(60, 60, 60)));
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle({0, 0, size, size});

    // A 3 x 3 grid around the centre; each arrow points along the turn, longer ones
    // (farther out) in the higher bands' colours.
    const double cell = size / 3.0;
    const double length = cell * 0.8;
    const int width = size >= 32 ? 2 : 1;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int dx = column - 1;
            const int dy = row - 1;
            // The centre cell has no direction, and its norm of 0 would make the divisions below
            // meaningless.
            if (dx == 0 && dy == 0) continue;
            const bool corner = dx != 0 && dy != 0;
            const gdi::ColorWord c = corner ? gdi::rgb(40, 70, 230) : gdi::rgb(220, 30, 30);
            const double norm = std::hypot(dx, dy);
            const double ux = -dy / norm;  // counter-clockwise on screen
            const double uy = dx / norm;
            const double cx = cell * (column + 0.5);
            const double cy = cell * (row + 0.5);
            // Adding 0.5 before the cast rounds these positive coordinates to the nearest pixel.
            // At size 48 the top middle cell has its centre at (24, 8) and length 12.8, so the
            // tail is (18, 8) and the tip (30, 8).
            const gdi::Point tail{static_cast<int>(cx - ux * length / 2 + 0.5),
                                  static_cast<int>(cy - uy * length / 2 + 0.5)};
            const gdi::Point tip{static_cast<int>(cx + ux * length / 2 + 0.5),
                                 static_cast<int>(cy + uy * length / 2 + 0.5)};
            const double head = length * 0.45;
            // The two back corners lie one head length behind the tip and 0.6 of that to either
            // side. They start from the rounded tip, which keeps the head attached to the shaft:
            // in the same cell the head is 5.76 long and the corners are (24, 11) and (24, 5).
            const gdi::Point left{static_cast<int>(tip.x - (ux + uy * 0.6) * head + 0.5),
                                  static_cast<int>(tip.y - (uy - ux * 0.6) * head + 0.5)};
            const gdi::Point right{static_cast<int>(tip.x - (ux - uy * 0.6) * head + 0.5),
                                   static_cast<int>(tip.y - (uy + ux * 0.6) * head + 0.5)};
            p.selectPen(gdi::Pen::solid(c, width));
            p.selectBrush(gdi::Brush::solid(c));
            p.moveTo(tail.x, tail.y);
            p.lineTo(tip.x, tip.y);
            const std::array<gdi::Point, 3> triangle{{tip, left, right}};
            p.polygon(triangle);
        }
    }
    return icon;
}

}  // namespace quivera

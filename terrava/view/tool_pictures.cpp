/*
 * Draws the toolbar pictures from fixed coordinates in a 25 x 25 square, with one function for
 * each picture. Most start from the white sheet and draw their motif over it; the two colour
 * pictures fill the inside first and outline it afterwards. Each function selects the pens and
 * brushes it needs, and later shapes cover earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "terrava/view/tool_pictures.h"

#include <array>
#include <cmath>

namespace terrava {
namespace {

constexpr gdi::ColorWord kInk = gdi::rgb(30, 30, 30);
constexpr gdi::ColorWord kRed = gdi::rgb(230, 40, 40);
constexpr gdi::ColorWord kGreen = gdi::rgb(40, 180, 60);
constexpr gdi::ColorWord kBlue = gdi::rgb(50, 90, 230);
constexpr gdi::ColorWord kYellow = gdi::rgb(250, 220, 40);

// A white sheet with a dark outline, the ground most pictures stand on.
void sheet(gdi::Painter& p) {
    // This pen and brush stay selected after the return, so callers choose their own before
    // drawing shapes that should look different.
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::stockWhite());
    p.rectangle({2, 2, 23, 23});
}

// A polyline through points.
template <std::size_t N>
void polyline(gdi::Painter& p, const std::array<gdi::Point, N>& points) {
    // Reads the first point unconditionally, so N must be at least 1.
    p.moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < N; ++i) p.lineTo(points[i].x, points[i].y);
}

}  // namespace

void drawShowValuePicture(gdi::Painter& p) {
    sheet(p);
    // Readout lines from the pointer down to the x axis and left to the y axis.
    p.selectPen({gdi::PenStyle::DashDot, 1, kBlue});
    p.moveTo(13, 10);
    p.lineTo(13, 22);
    p.moveTo(13, 10);
    p.lineTo(2, 10);
    // The pointer, its tip on the crossing.
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(gdi::kWhite));
    const std::array<gdi::Point, 7> arrow{
        {{13, 10}, {13, 21}, {16, 18}, {18, 23}, {20, 22}, {18, 17}, {22, 17}}};
    // Drawn last, so that the white fill and the outline lie over the readout lines.
    p.polygon(arrow);
}

void drawInterpolationOffPicture(gdi::Painter& p) {
    const gdi::ColorWord bands[] = {kRed, kGreen, kBlue, kYellow};
    // Each band starts where the one before ends, at 3, 8, 13 and 18. The last reaches 23, the
    // frame's own right coordinate, so the frame has to be drawn after the bands.
    for (int i = 0; i < 4; ++i) p.fillSolidRect({3 + 5 * i, 3, 8 + 5 * i, 22}, bands[i]);
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle({2, 2, 23, 23});
}

void drawGridPicture(gdi::Painter& p) {
    sheet(p);
    p.selectPen(gdi::Pen::solid(gdi::rgb(120, 120, 120)));
    // With the frame's coordinates 2 and 23, the lines at 9 and 16 are spaced 7 apart, which makes
    // three equal cells each way.
    for (int k : {9, 16}) {
        p.moveTo(k, 3);
        p.lineTo(k, 22);
        p.moveTo(3, k);
        p.lineTo(22, k);
    }
}

void drawMapPicture(gdi::Painter& p) {
    // Red to green to blue to yellow along the diagonal, blended smoothly.
    const gdi::ColorWord stops[] = {kRed, kGreen, kBlue, kYellow};
    for (int y = 3; y < 22; ++y) {
        for (int x = 3; x < 22; ++x) {
            // Runs from 0 at the lower left pixel (3, 21) to 3 at the upper right (21, 3). The
            // middle pixel (12, 12) gives 18 / 36 * 3 = 1.5, halfway between green and blue.
            const double t = (x - 3 + 21 - y) / 36.0 * 3.0;
            // At t = 3 the plain cast would give 3 and stops[i + 1] would read past the array;
            // staying at 2 uses the last pair with a weight of 1.
            const int i = t >= 3.0 ? 2 : static_cast<int>(t);
            p.setPixel(x, y, gdi::mix(stops[i], stops[i + 1], t - i));
        }
    }
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle({2, 2, 23, 23});
}

void drawIsolinePicture(gdi::Painter& p) {
    sheet(p);
    p.selectBrush(gdi::Brush::hollow());
    p.selectPen(gdi::Pen::solid(kInk));
    // Each ellipse is inset by 3 on every side from the one before, so all share the centre (13,
    // 13).
    p.ellipse({4, 5, 22, 21});
    p.ellipse({7, 8, 19, 18});
    p.ellipse({10, 11, 16, 15});
}

void drawEraseUserIsolinesPicture(gdi::Painter& p) {
    sheet(p);
    p.selectBrush(gdi::Brush::hollow());
    p.selectPen(gdi::Pen::solid(kBlue, 2));
    p.ellipse({4, 4, 18, 16});
    // The eraser, tilted, rubbing out the lower right of the isoline.
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(240, 130, 160)));
    const std::array<gdi::Point, 4> body{{{11, 16}, {18, 9}, {23, 14}, {16, 21}}};
    p.polygon(body);
    p.selectBrush(gdi::Brush::solid(gdi::rgb(90, 120, 200)));
    // Shares the edge from (11, 16) to (16, 21) with the body and covers three sevenths of its
    // length, so it must follow the body.
    const std::array<gdi::Point, 4> sleeve{{{11, 16}, {14, 13}, {19, 18}, {16, 21}}};
    p.polygon(sleeve);
}

void drawHachuresPicture(gdi::Painter& p) {
    sheet(p);
    p.selectPen(gdi::Pen::solid(kInk, 2));
    const std::array<gdi::Point, 4> line{{{3, 17}, {9, 10}, {16, 9}, {22, 5}}};
    polyline(p, line);
    // Short ticks on the side of the larger values.
    p.selectPen(gdi::Pen::solid(kRed));
    // Each row is x and y of the start, then of the end. The starts follow the line to the nearest
    // pixel: at x = 5 the line is at about 14.7, hence 15.
    const int ticks[][4] = {
        {5, 15, 8, 18}, {8, 11, 11, 14}, {12, 10, 13, 14}, {16, 9, 18, 12}, {19, 7, 21, 10}};
    for (const auto& t : ticks) {
        p.moveTo(t[0], t[1]);
        p.lineTo(t[2], t[3]);
    }
}

void drawControlPointsPicture(gdi::Painter& p) {
    sheet(p);
    const std::array<gdi::Point, 4> points{{{5, 18}, {10, 8}, {15, 15}, {20, 6}}};
    p.selectPen(gdi::Pen::solid(kInk));
    polyline(p, points);
    p.selectPen(gdi::Pen::solid(gdi::rgb(150, 0, 150)));
    p.selectBrush(gdi::Brush::solid(gdi::rgb(255, 0, 255)));
    // The discs come after the line, to cover its corners. Point (10, 8) gets the box from (8, 6)
    // to (13, 11), 5 each way.
    for (const gdi::Point& c : points) p.ellipse({c.x - 2, c.y - 2, c.x + 3, c.y + 3});
}

void drawParabolicPicture(gdi::Painter& p) {
    sheet(p);
    // The straight chord, dotted, and the parabola through its ends.
    p.selectPen({gdi::PenStyle::Dot, 1, gdi::rgb(120, 120, 120)});
    p.moveTo(4, 20);
    p.lineTo(21, 20);
    p.selectPen(gdi::Pen::solid(kBlue, 2));
    p.moveTo(4, 20);
    for (int x = 5; x <= 21; ++x) {
        // Maps x from 4 to 21 onto u from -1 to 1, so the curve meets the chord at row 20 at both
        // ends and rises to row 5 in the middle. At x = 5, u is about -0.88 and the row rounds to
        // 17.
        const double u = (x - 12.5) / 8.5;
        p.lineTo(x, static_cast<int>(std::lround(5 + 15 * u * u)));
    }
}

}  // namespace terrava

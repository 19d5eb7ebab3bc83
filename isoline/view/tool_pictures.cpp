#include "isoline/view/tool_pictures.h"

#include <algorithm>
#include <array>

#include "isoline/model/cell_value.h"

namespace isoline {
namespace {

constexpr gdi::ColorWord kInk = gdi::rgb(30, 30, 30);
constexpr gdi::ColorWord kLine = gdi::rgb(110, 110, 110);
constexpr gdi::ColorWord kBlue = gdi::rgb(40, 80, 230);
constexpr gdi::ColorWord kCyan = gdi::rgb(40, 190, 220);
constexpr gdi::ColorWord kGreen = gdi::rgb(40, 180, 60);
constexpr gdi::ColorWord kYellow = gdi::rgb(240, 210, 40);
constexpr gdi::ColorWord kRed = gdi::rgb(225, 35, 35);
constexpr gdi::ColorWord kGlass = gdi::rgb(215, 235, 250);

// The square every picture but the arrows stands in: rows and columns 1 to 14.
constexpr gdi::Rect kBox{1, 1, 15, 15};
// Its inside, where the shaded pictures set their pixels.
constexpr int kInsideFirst = 2;
constexpr int kInsideLast = 13;

void sheet(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::stockWhite());
    p.rectangle(kBox);
}

void outline(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::hollow());
    p.rectangle(kBox);
}

// The blue-green-red scale of the map at t in [0, 1], bright all along.
gdi::ColorWord scaleColour(double t) {
    const gdi::ColorWord stops[] = {kBlue, kCyan, kGreen, kYellow, kRed};
    const double at = std::clamp(t, 0.0, 1.0) * 4;
    const int i = std::min(static_cast<int>(at), 3);
    return gdi::mix(stops[i], stops[i + 1], at - i);
}

// Corner values of the cell the interpolation pictures shade: a saddle, on which the three
// modes differ visibly (low at the lower left and upper right, high at the other two).
constexpr float kLowerLeft = 0.0f, kLowerRight = 1.0f, kUpperLeft = 1.0f, kUpperRight = 0.0f;

// Shades the inside of the box with the map's value of the saddle cell in mode: the cell
// spans the inside, x to the right and y upwards in pixels from its lower left corner.
void shadeCell(gdi::Painter& p, InterpolationMode mode) {
    const float side = kInsideLast - kInsideFirst;
    for (int y = kInsideFirst; y <= kInsideLast; ++y) {
        for (int x = kInsideFirst; x <= kInsideLast; ++x) {
            const float value = cellValue(mode, static_cast<float>(x - kInsideFirst),
                                          static_cast<float>(kInsideLast - y), 0.0f, side, 0.0f,
                                          side, kLowerLeft, kLowerRight, kUpperLeft, kUpperRight);
            p.setPixel(x, y, scaleColour(value));
        }
    }
}

struct Vertex {
    double x, y;
};

// Twice the signed area of the triangle (a, b, c).
double doubleArea(Vertex a, Vertex b, Vertex c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// The area weights of p in the triangle (a, b, c); all three are >= 0 inside it.
std::array<double, 3> barycentric(Vertex p, Vertex a, Vertex b, Vertex c) {
    const double whole = doubleArea(a, b, c);
    return {doubleArea(p, b, c) / whole, doubleArea(a, p, c) / whole, doubleArea(a, b, p) / whole};
}

// A magnifying glass: the lens over rows and columns 1 to 11, the handle to the lower right.
void magnifier(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kInk, 2));
    p.moveTo(10, 10);
    p.lineTo(14, 14);
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::solid(kGlass));
    p.ellipse({1, 1, 12, 12});
    // The sign in the lens's centre (6, 6): the horizontal stroke here.
    p.moveTo(4, 6);
    p.lineTo(9, 6);
}

// Swaps the picture left for right.
void mirror(gdi::Surface& s) {
    for (int y = 0; y < s.height(); ++y) {
        gdi::ColorWord* row = s.scanline(y);
        std::reverse(row, row + s.width());
    }
}

}  // namespace

void drawBlackWhitePicture(gdi::Painter& p) {
    const int greys[] = {0, 85, 170, 255};
    for (int i = 0; i < 4; ++i) {
        const int g = greys[i];
        p.fillSolidRect(
            {kInsideFirst + 3 * i, kInsideFirst, kInsideFirst + 3 * (i + 1), kInsideLast + 1},
            gdi::rgb(g, g, g));
    }
    outline(p);
}

void drawBuildTypePicture(gdi::Painter& p) {
    sheet(p);
    p.selectPen(gdi::Pen::solid(kLine));
    p.moveTo(2, 2);
    p.lineTo(14, 14);
    p.moveTo(13, 2);
    p.lineTo(1, 14);
    // An isoline bending where it crosses from one triangle into the next.
    p.selectPen(gdi::Pen::solid(kBlue, 2));
    p.moveTo(2, 10);
    p.lineTo(5, 10);
    p.lineTo(9, 5);
    p.lineTo(13, 5);
}

void drawMeshPicture(gdi::Painter& p) {
    sheet(p);
    p.selectPen(gdi::Pen::solid(kLine));
    for (int x : {5, 8, 12}) {
        p.moveTo(x, 2);
        p.lineTo(x, 14);
    }
    for (int y : {4, 9, 11}) {
        p.moveTo(2, y);
        p.lineTo(14, y);
    }
}

void drawMapPicture(gdi::Painter& p) {
    // Five bands across the diagonal, from blue at the lower left to red at the upper right.
    const int span = 2 * (kInsideLast - kInsideFirst) + 1;
    for (int y = kInsideFirst; y <= kInsideLast; ++y) {
        for (int x = kInsideFirst; x <= kInsideLast; ++x) {
            const int along = (x - kInsideFirst) + (kInsideLast - y);
            p.setPixel(x, y, scaleColour((along * 5 / span) / 4.0));
        }
    }
    outline(p);
}

void drawIsolinesPicture(gdi::Painter& p) {
    sheet(p);
    p.selectBrush(gdi::Brush::hollow());
    p.selectPen(gdi::Pen::solid(kInk));
    p.ellipse({2, 2, 14, 14});
    p.ellipse({5, 5, 11, 11});
    p.fillSolidRect({7, 7, 9, 9}, kInk);
}

void drawClearIsolinePicture(gdi::Painter& p) {
    sheet(p);
    // The extra isoline, bold, and a red cross below it.
    p.selectPen(gdi::Pen::solid(kInk, 2));
    p.moveTo(2, 8);
    p.lineTo(5, 4);
    p.lineTo(9, 4);
    p.lineTo(13, 2);
    p.selectPen(gdi::Pen::solid(kRed));
    for (int dx : {0, 1}) {
        p.moveTo(6 + dx, 8);
        p.lineTo(12 + dx, 14);
        p.moveTo(12 + dx, 8);
        p.lineTo(6 + dx, 14);
    }
}

void drawZoomInPicture(gdi::Painter& p) {
    magnifier(p);
    p.moveTo(6, 4);
    p.lineTo(6, 9);
}

void drawZoomOutPicture(gdi::Painter& p) {
    magnifier(p);
}

void drawUndoPicture(gdi::Painter& p) {
    p.selectPen(gdi::Pen::solid(kBlue, 2));
    p.moveTo(12, 13);
    p.lineTo(12, 8);
    p.lineTo(10, 5);
    p.lineTo(5, 5);
    p.selectPen(gdi::Pen::solid(kBlue));
    p.selectBrush(gdi::Brush::solid(kBlue));
    const std::array<gdi::Point, 4> head{{{5, 1}, {1, 5}, {1, 6}, {5, 10}}};
    p.polygon(head);
}

void drawRedoPicture(gdi::Painter& p) {
    drawUndoPicture(p);
    mirror(p.surface());
}

void drawTriangleBarycentricPicture(gdi::Painter& p) {
    const Vertex a{1, 14}, b{14, 14}, c{7.5, 1};
    const gdi::ColorWord colours[] = {kBlue, kGreen, kRed};
    for (int y = 1; y <= 14; ++y) {
        for (int x = 1; x <= 14; ++x) {
            const std::array<double, 3> w = barycentric({double(x), double(y)}, a, b, c);
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            int r = 0, g = 0, bl = 0;
            for (int k = 0; k < 3; ++k) {
                r += static_cast<int>(w[k] * gdi::redOf(colours[k]));
                g += static_cast<int>(w[k] * gdi::greenOf(colours[k]));
                bl += static_cast<int>(w[k] * gdi::blueOf(colours[k]));
            }
            p.setPixel(x, y, gdi::rgb(r, g, bl));
        }
    }
    p.selectPen(gdi::Pen::solid(kInk));
    p.selectBrush(gdi::Brush::hollow());
    const std::array<gdi::Point, 4> corners{{{1, 14}, {14, 14}, {8, 1}, {7, 1}}};
    p.polygon(corners);
}

void drawTriangleBilinearPicture(gdi::Painter& p) {
    // Linear in each of the four triangles the diagonals cut, the centre taking the mean.
    shadeCell(p, InterpolationMode::TriangleBilinear);
    outline(p);
    p.selectPen(gdi::Pen::solid(kInk));
    p.moveTo(2, 2);
    p.lineTo(14, 14);
    p.moveTo(13, 2);
    p.lineTo(1, 14);
}

void drawQuadBilinearPicture(gdi::Painter& p) {
    shadeCell(p, InterpolationMode::QuadBilinear);
    outline(p);
}

}  // namespace isoline

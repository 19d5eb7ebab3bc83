#include "terrava/ui/view_drawing.h"
#include "terrava/ui/view_text.h"

namespace terrava {
namespace {

// Text centred horizontally on x with its top at y.
void textCentredOn(gdi::Painter& painter, int x, int y, const std::string& text) {
    painter.textOut(x - painter.textExtent(text).width / 2, y, text);
}

// Text with its left edge at x, centred vertically on y.
void textBesideTick(gdi::Painter& painter, int x, int y, const std::string& text) {
    painter.textOut(x, y - painter.textExtent(text).height / 2, text);
}

void tick(gdi::Painter& painter, int W, int y) {
    painter.moveTo(W + 100, y);
    painter.lineTo(W + 109, y);
}

}  // namespace

void drawReadout(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const int W = view.mapWidth;
    const int H = view.mapHeight;
    const int mx = view.mouseX;
    const int my = view.mouseY;
    const bool inside = hasMapArea(view) && 30 <= mx && mx <= W + 30 && 30 <= my && my <= H + 30;
    const gdi::Pen penA = gdi::Pen::solid(gdi::kBlack);
    const gdi::Pen penB{gdi::PenStyle::DashDot, 1, gdi::kBlack};

    const gdi::Pen previousPen = painter.selectPen(penA);
    textCentredOn(painter, 30, H + 36, formatValue(grid.xMin));
    textCentredOn(painter, W + 30, H + 36, formatValue(grid.xMax));
    textBesideTick(painter, W + 110, 40, formatValue(grid.minValue));
    tick(painter, W, 40);
    textBesideTick(painter, W + 110, H + 20, formatValue(grid.maxValue));
    tick(painter, W, H + 20);

    if (inside) {
        const double v = grid.valueAtPixel(mx - 30, my - 30);
        // A constant function has no range to place the value in: its tick
        // goes to the top of the strip, where minValue is.
        const int t = grid.maxValue > grid.minValue
                          ? truncatePixel((v - grid.minValue) / (grid.maxValue - grid.minValue) * (H - 20) + 0.5) + 40
                          : 40;
        textBesideTick(painter, W + 110, t, formatValue(v));
        tick(painter, W, t);

        painter.selectPen(penB);
        painter.moveTo(mx, my);
        painter.lineTo(mx, H + 30);
        const double x = grid.xMin + static_cast<double>(mx - 30) / W * (grid.xMax - grid.xMin);
        textCentredOn(painter, mx, H + 36, formatValue(x));
    }

    // The y labels run upwards, left of the map; their extents are measured
    // unrotated (w along the text, h across it).
    const gdi::Font previousFont = painter.selectFont(gdi::Font::rotated90(painter.font()));
    painter.selectPen(penA);
    const std::string yMaxText = formatValue(grid.yMax);
    const gdi::Size yMaxSize = painter.textExtent(yMaxText);
    painter.textOut(24 - yMaxSize.height, 30 + yMaxSize.width / 2, yMaxText);
    const std::string yMinText = formatValue(grid.yMin);
    painter.textOut(24 - painter.textExtent(yMinText).height, H + 30, yMinText);
    if (inside) {
        painter.selectPen(penB);
        painter.moveTo(mx, my);
        painter.lineTo(30, my);
        const double y = grid.yMin + (1 - static_cast<double>(my - 30) / H) * (grid.yMax - grid.yMin);
        const std::string yText = formatValue(y);
        const gdi::Size size = painter.textExtent(yText);
        painter.textOut(24 - size.height, my + size.width / 2, yText);
    }
    painter.selectPen(previousPen);
    painter.selectFont(previousFont);
}

}  // namespace terrava

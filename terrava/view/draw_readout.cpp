#include <string>
#include <vector>

#include "terrava/view/view_drawing.h"
#include "terrava/view/view_text.h"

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

void tick(gdi::Painter& painter, const PictureLayout& L, int y) {
    painter.moveTo(L.tickLeft(), y);
    painter.lineTo(L.tickEnd(), y);
}

// The value range labelled at both ends of the strip.
void drawValueRange(gdi::Painter& painter, const GridFunction& grid, const PictureLayout& L) {
    const std::vector<std::string> texts = valueRangeTexts(painter, grid, L);
    textBesideTick(painter, L.labelLeft(), L.stripTop(), texts[0]);
    tick(painter, L, L.stripTop());
    textBesideTick(painter, L.labelLeft(), L.stripBoxBottom(), texts[1]);
    tick(painter, L, L.stripBoxBottom());
}

// The two ends of an axis, told apart as two levels are.
std::vector<std::string> axisTexts(double low, double high, const std::string& units) {
    const double ends[] = {low, high};
    std::vector<std::string> texts = levelTexts(ends);
    for (std::string& text : texts) text = withUnits(text, units);
    return texts;
}

}  // namespace

// Told apart as two levels are.
std::vector<std::string> valueRangeTexts(gdi::Painter& painter, const GridFunction& grid,
                                         const PictureLayout& layout) {
    const double range[] = {grid.minValue, grid.maxValue};
    std::vector<std::string> texts = levelTexts(range, labelFits(painter, layout, grid.valueUnits));
    for (std::string& text : texts) text = withValueUnits(text, grid.valueUnits);
    return texts;
}

void drawReadout(gdi::Painter& painter, const GridFunction& grid, const TerravaViewState& view) {
    const PictureLayout L = layoutOf(view);
    const gdi::Pen penA = gdi::Pen::solid(gdi::kBlack);
    const gdi::Pen penB{gdi::PenStyle::DashDot, 1, gdi::kBlack};
    const gdi::SavedAttributes saved(painter);
    painter.selectPen(penA);
    if (!L.hasMap()) {
        // No axes to label: only the value range, where both labels stay apart.
        if (fitting::stripFits(L) &&
            L.stripBoxBottom() - L.stripTop() >= painter.textExtent("0").height) {
            drawValueRange(painter, grid, L);
        }
        return;
    }
    const int W = L.mapWidth;
    const int H = L.mapHeight;
    const int mx = view.mouseX;
    const int my = view.mouseY;
    const bool inside =
        L.mapLeft() <= mx && mx <= L.mapRight() && L.mapTop() <= my && my <= L.mapBottom();

    const std::string& units = grid.units;
    const std::vector<std::string> xEnds = axisTexts(grid.xMin, grid.xMax, units);
    textCentredOn(painter, L.mapLeft(), L.xLabelTop(), xEnds[0]);
    textCentredOn(painter, L.mapRight(), L.xLabelTop(), xEnds[1]);
    drawValueRange(painter, grid, L);

    if (inside) {
        const gdi::Point map = L.mapPixelAt({mx, my});
        const double v = grid.valueAtPixel(map.x, map.y);
        if (v != v && L.noDataSwatch) {
            // Over a hole: "no data", beside the swatch.
            textBesideTick(painter, L.labelLeft(), L.swatchMiddle(), kNoDataText);
            tick(painter, L, L.swatchMiddle());
        } else {
            // A constant function has no range to place the value in: its tick
            // goes to the top of the strip, where minValue is.
            const int t = grid.maxValue > grid.minValue
                              ? truncatePixel((v - grid.minValue) /
                                                  (grid.maxValue - grid.minValue) * L.stripRows() +
                                              0.5) +
                                    L.stripTop()
                              : L.stripTop();
            textBesideTick(painter, L.labelLeft(), t,
                           withValueUnits(valueText(v, labelFits(painter, L, grid.valueUnits)),
                                          grid.valueUnits));
            tick(painter, L, t);
        }

        painter.selectPen(penB);
        painter.moveTo(mx, my);
        painter.lineTo(mx, L.mapBottom());
        const double x = grid.xMin + static_cast<double>(map.x) / W * (grid.xMax - grid.xMin);
        textCentredOn(painter, mx, L.xLabelTop(),
                      withUnits(positionText(x, (grid.xMax - grid.xMin) / W), units));
    }

    // The y labels run upwards, left of the map; their extents are measured
    // unrotated (w along the text, h across it).
    painter.selectFont(gdi::Font::rotated90(painter.font()));
    painter.selectPen(penA);
    const std::vector<std::string> yEnds = axisTexts(grid.yMin, grid.yMax, units);
    const std::string& yMaxText = yEnds[1];
    const gdi::Size yMaxSize = painter.textExtent(yMaxText);
    painter.textOut(L.yLabelRight() - yMaxSize.height, L.mapTop() + yMaxSize.width / 2, yMaxText);
    const std::string& yMinText = yEnds[0];
    painter.textOut(L.yLabelRight() - painter.textExtent(yMinText).height, L.mapBottom(), yMinText);
    if (inside) {
        painter.selectPen(penB);
        painter.moveTo(mx, my);
        painter.lineTo(L.mapLeft(), my);
        const double y =
            grid.yMin + (1 - static_cast<double>(my - L.mapTop()) / H) * (grid.yMax - grid.yMin);
        const std::string yText = withUnits(positionText(y, (grid.yMax - grid.yMin) / H), units);
        const gdi::Size size = painter.textExtent(yText);
        painter.textOut(L.yLabelRight() - size.height, my + size.width / 2, yText);
    }
}

}  // namespace terrava

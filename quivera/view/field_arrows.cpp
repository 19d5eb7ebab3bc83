#include "quivera/view/field_arrows.h"

#include <cmath>
#include <vector>

#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/formula/evaluate_formula.h"

namespace quivera {
namespace {

constexpr float kNoLength = std::numeric_limits<float>::quiet_NaN();

ArrowHead headOf(const VectorField& field, DisplayMode mode) {
    return {field.arrowDx, field.arrowDy, mode.solidHead};
}

void selectColor(gdi::Painter& painter, gdi::ColorWord color) {
    painter.selectPen(gdi::Pen::solid(color));
    painter.selectBrush(gdi::Brush::solid(color));
}

}  // namespace

float arrowLength(const VectorField& field, const PictureLayout& layout, bool gray, float m) {
    if (!std::isfinite(m)) return kNoLength;
    const float full = field.c0 * layout.cellDiagonal;
    if (!gray) return full;
    if (field.maxMagnitude == 0.0f) return full * 0.0f;
    if (!std::isfinite(field.maxMagnitude)) return kNoLength;
    return full * (m / field.maxMagnitude);
}

void drawFieldArrows(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                     DisplayMode mode) {
    const ArrowHead head = headOf(field, mode);
    const BandScale bands(field);
    if (mode.gray) selectColor(painter, gdi::kBlack);
    // Neighbouring arrows mostly share a band: the pen and brush change only with the colour.
    bool selected = false;
    gdi::ColorWord current = gdi::kBlack;
    // A row's bands are found before its arrows are drawn, so their divisions run together.
    std::vector<int> rowBands(mode.gray ? 0 : static_cast<std::size_t>(field.xSteps) + 1);
    for (int i = 0; i <= field.ySteps; ++i) {
        const int fromTop = field.ySteps - i;
        const float tailY =
            static_cast<float>(layout.originY) + static_cast<float>(fromTop) * layout.stepY;
        const int tailRow =
            layout.originY + gdi::roundToPixel(double{static_cast<float>(fromTop) * layout.stepY});
        const std::uint8_t* visible = field.visible[i];
        const float* magnitudes = field.magnitudes[i];
        const float* angles = field.angles[i];
        if (!mode.gray) bands.bandsOf(magnitudes, field.xSteps + 1, rowBands.data());
        for (int j = 0; j <= field.xSteps; ++j) {
            if (visible[j] == 0) continue;
            const float m = magnitudes[j];
            if (!mode.gray) {
                const gdi::ColorWord color = field.colors[rowBands[j]];
                if (!selected || color != current) {
                    selectColor(painter, color);
                    selected = true;
                    current = color;
                }
            }
            const float across = static_cast<float>(j) * layout.stepX;
            drawArrow(painter, static_cast<float>(layout.originX) + across, tailY,
                      {layout.originX + gdi::roundToPixel(double{across}), tailRow}, angles[j],
                      arrowLength(field, layout, mode.gray, m), head);
        }
    }
}

FormulaVariables watchDomainPoint(const VectorField& field, const PictureLayout& layout,
                                  gdi::Point p) {
    const float x = (field.xMax - field.xMin) * static_cast<float>(p.x - layout.originX) /
                        static_cast<float>(layout.gridWidth()) +
                    field.xMin;
    const float y = field.yMax - (field.yMax - field.yMin) *
                                     static_cast<float>(p.y - layout.originY) /
                                     static_cast<float>(layout.gridHeight());
    return {x, y};
}

WatchArrow watchArrow(VectorField& field, const PictureLayout& layout, DisplayMode mode,
                      gdi::Point pointer) {
    WatchArrow arrow;
    if (!layout.inGridArea(pointer)) return arrow;
    field.samplePoint = watchDomainPoint(field, layout, pointer);
    float vx = 0.0f;
    float vy = 0.0f;
    // Stored programs have all run once, so they run at every point.
    (void)evaluateFormula(field.xProgram, field.samplePoint, field.xProgramLength, vx);
    (void)evaluateFormula(field.yProgram, field.samplePoint, field.yProgramLength, vy);
    const float m = magnitudeOf(vx, vy);
    arrow.inField = true;
    arrow.point = field.samplePoint;
    arrow.vx = vx;
    arrow.vy = vy;
    arrow.magnitude = m;
    arrow.color = mode.gray ? gdi::kBlack : field.colors[bandOf(field, m)];
    arrow.geometry = arrowGeometry(static_cast<float>(pointer.x), static_cast<float>(pointer.y),
                                   pointer, angleOf(vx, vy),
                                   arrowLength(field, layout, mode.gray, m), headOf(field, mode));
    return arrow;
}

void drawWatchArrow(gdi::Painter& painter, const WatchArrow& arrow, DisplayMode mode) {
    selectColor(painter, arrow.color);
    drawArrow(painter, arrow.geometry, mode.solidHead);
}

}  // namespace quivera

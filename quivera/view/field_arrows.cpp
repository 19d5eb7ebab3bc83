/*
 * Draws the arrows of a sampled field and works out the single arrow shown at the pointer. A
 * formula field has its arrows at the layout's even grid steps; a field of data goes through
 * dataArrowNodes, which picks nodes far enough apart on screen and yields the cell diagonal their
 * arrow lengths are based on. watchArrow evaluates the formulas at the pointer, or takes the
 * nearest node's stored vector, and drawWatchArrow paints what it returns. Row 0 lies at the
 * bottom of the picture, so row offsets are counted down from the last row.
 */
#include "quivera/view/field_arrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "quivera/field/data_field.h"
#include "quivera/field/levels.h"
#include "quivera/field/resample.h"
#include "quivera/formula/evaluate_formula.h"

namespace quivera {
namespace {

// NaN as a length makes arrowGeometry report the arrow as not drawable, and drawArrow then draws
// nothing.
constexpr float kNoLength = std::numeric_limits<float>::quiet_NaN();

ArrowHead headOf(const VectorField& field, DisplayMode mode) {
    return {field.arrowDx, field.arrowDy, mode.solidHead};
}

// Both are set together because a solid head is filled with the brush and outlined with the pen.
void selectColor(gdi::Painter& painter, gdi::ColorWord color) {
    painter.selectPen(gdi::Pen::solid(color));
    painter.selectBrush(gdi::Brush::solid(color));
}

}  // namespace

float arrowLength(const VectorField& field, const PictureLayout& layout, bool gray, float m) {
    return arrowLength(field, layout.cellDiagonal, gray, m);
}

float arrowLength(const VectorField& field, float cellDiagonal, bool gray, float m) {
    if (!std::isfinite(m)) return kNoLength;
    const float full = field.c0 * cellDiagonal;
    // In colour mode all arrows are equally long, as the colour tells the magnitude.
    if (!gray) return full;
    // A field of zero vectors would otherwise divide 0 by 0 below.
    if (field.maxMagnitude == 0.0f) return full * 0.0f;
    if (!std::isfinite(field.maxMagnitude)) return kNoLength;
    // With c0 1, a cell diagonal of 40 pixels and a greatest magnitude of 8, a magnitude of 2
    // gives 10 pixels.
    return full * (m / field.maxMagnitude);
}

// Places a node by its coordinate, so uneven spacing in the data shows: xs 0, 1, 4 over a span of
// 200 pixels puts node 1 at 50. The first and last coordinates must differ, or the division has no
// meaning.
double dataColumnOffset(const VectorField& field, const PictureLayout& layout, int j) {
    const std::vector<double>& xs = field.data.xs;
    // Multiplied in single precision, as drawFieldArrows does for its last column, so both kinds
    // of field span the same width.
    const double span = static_cast<double>(static_cast<float>(field.xSteps) * layout.stepX);
    return (xs[static_cast<std::size_t>(j)] - xs.front()) / (xs.back() - xs.front()) * span;
}

// Measured from the last y downwards, so the last row has offset 0 at the top and row 0 the full
// span.
double dataRowOffset(const VectorField& field, const PictureLayout& layout, int i) {
    const std::vector<double>& ys = field.data.ys;
    const double span = static_cast<double>(static_cast<float>(field.ySteps) * layout.stepY);
    return (ys.back() - ys[static_cast<std::size_t>(i)]) / (ys.back() - ys.front()) * span;
}

namespace {

// The nodes along one axis at least spacing pixels apart, from the first; offset(k) is
// node k's pixel offset along the axis, growing or falling with k.
template <class Offset>
std::vector<int> spacedNodes(int count, int spacing, Offset offset) {
    std::vector<int> taken;
    taken.reserve(static_cast<std::size_t>(count));
    double last = 0.0;
    for (int k = 0; k < count; ++k) {
        const double at = offset(k);
        // The distance is taken from the last node kept, not from the neighbour. Offsets 0, 5, 10,
        // 15, 20 with spacing 12 keep the nodes at 0 and 15; the final node may thus be left out.
        // With spacing 0 no node is skipped.
        if (!taken.empty() && std::fabs(at - last) < spacing) continue;
        taken.push_back(k);
        last = at;
    }
    return taken;
}

// The mean distance in pixels between neighbouring nodes taken.
template <class Offset>
double meanGap(const std::vector<int>& taken, Offset offset) {
    // One node has no gap, and the division below would be by zero.
    if (taken.size() < 2) return 0.0;
    // The gaps between the first and last node add up to their distance, so the two ends suffice.
    return std::fabs(offset(taken.back()) - offset(taken.front())) /
           static_cast<double>(taken.size() - 1);
}

}  // namespace

DataArrowNodes dataArrowNodes(const VectorField& field, const PictureLayout& layout) {
    DataArrowNodes nodes;
    const auto x = [&](int j) { return dataColumnOffset(field, layout, j); };
    const auto y = [&](int i) { return dataRowOffset(field, layout, i); };
    const int spacing = std::max(field.spacing, 0);
    nodes.columns = spacedNodes(field.xSteps + 1, spacing, x);
    nodes.rows = spacedNodes(field.ySteps + 1, spacing, y);
    nodes.thinned = nodes.columns.size() < static_cast<std::size_t>(field.xSteps) + 1 ||
                    nodes.rows.size() < static_cast<std::size_t>(field.ySteps) + 1;
    const double gapX = meanGap(nodes.columns, x);
    const double gapY = meanGap(nodes.rows, y);
    // The diagonal of the mean cell between the nodes kept: gaps of 30 and 40 pixels give 50.
    // Thinning the nodes therefore lengthens the arrows to match.
    nodes.cellDiagonal = static_cast<float>(std::sqrt(gapX * gapX + gapY * gapY));
    return nodes;
}

namespace {

void drawDataArrows(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                    DisplayMode mode) {
    const ArrowHead head = headOf(field, mode);
    const BandScale bands(field);
    const DataArrowNodes nodes = dataArrowNodes(field, layout);
    if (mode.gray) selectColor(painter, gdi::kBlack);
    // Forces a selection for the first arrow even if its colour equals the initial value of
    // current; the painter's own pen would be used otherwise.
    bool selected = false;
    gdi::ColorWord current = gdi::kBlack;
    for (const int i : nodes.rows) {
        const double down = dataRowOffset(field, layout, i);
        const double tailY = layout.originY + down;
        const int tailRow = layout.originY + gdi::roundToPixel(down);
        for (const int j : nodes.columns) {
            if (field.visible[i][j] == 0) continue;
            const float m = field.magnitudes[i][j];
            const gdi::ColorWord color =
                mode.gray ? gdi::kBlack : field.colors[static_cast<std::size_t>(bands.bandOf(m))];
            if (!mode.gray && (!selected || color != current)) {
                selectColor(painter, color);
                selected = true;
                current = color;
            }
            const double across = dataColumnOffset(field, layout, j);
            const gdi::Point tail{layout.originX + gdi::roundToPixel(across), tailRow};
            // Must come before drawArrow: in colour mode arrowLength would give a zero vector the
            // full length.
            if (m == 0.0f) {
                // No direction to point in: a dot of the band's colour.
                painter.fillSolidRect({tail.x - 1, tail.y - 1, tail.x + 2, tail.y + 2}, color);
                continue;
            }
            drawArrow(painter, static_cast<float>(layout.originX + across),
                      static_cast<float>(tailY), tail, field.angles[i][j],
                      arrowLength(field, nodes.cellDiagonal, mode.gray, m), head);
        }
    }
}

}  // namespace

void drawFieldArrows(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                     DisplayMode mode) {
    if (field.isData()) {
        drawDataArrows(painter, field, layout, mode);
        return;
    }
    const ArrowHead head = headOf(field, mode);
    const BandScale bands(field);
    if (mode.gray) selectColor(painter, gdi::kBlack);
    // Neighbouring arrows mostly share a band: the pen and brush change only with the colour.
    bool selected = false;
    gdi::ColorWord current = gdi::kBlack;
    // A row's bands are found before its arrows are drawn, so their divisions run together.
    std::vector<int> rowBands(mode.gray ? 0 : static_cast<std::size_t>(field.xSteps) + 1);
    for (int i = 0; i <= field.ySteps; ++i) {
        // With ySteps 20, row 0 is 20 steps below the top and row 20 is at the top.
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

// Undoes the drawing's placement: the grid's left edge maps to xMin and its top to yMax. With x
// from -1 to 3 over 400 pixels, a pointer 100 pixels from the left edge gives 4 * 100 / 400 - 1 =
// 0. The grid's width and height must not be zero.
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
    // Returns before the field's sample point is touched.
    if (!layout.inGridArea(pointer)) return arrow;
    // This write is why the field is not const; both branches below read the point from here.
    field.samplePoint = watchDomainPoint(field, layout, pointer);
    if (field.isData()) {
        arrow.inField = true;
        arrow.point = field.samplePoint;
        if (!nearestNode(field, field.samplePoint[0], field.samplePoint[1], arrow.row,
                         arrow.column))
            return arrow;
        const VectorSample v = field.vectors[arrow.row][arrow.column];
        arrow.noData = field.visible[arrow.row][arrow.column] == 0;
        arrow.vx = v.vx;
        arrow.vy = v.vy;
        arrow.magnitude = field.magnitudes[arrow.row][arrow.column];
        // The stored vector has been copied by now, but a node without data gets neither colour
        // nor geometry.
        if (arrow.noData) return arrow;
        arrow.color = mode.gray ? gdi::kBlack : field.colors[bandOf(field, arrow.magnitude)];
        // The tail stands at the pointer, although the vector is the nearest node's. The length
        // uses the same diagonal as drawDataArrows, so it matches the node's own arrow.
        arrow.geometry =
            arrowGeometry(static_cast<float>(pointer.x), static_cast<float>(pointer.y), pointer,
                          field.angles[arrow.row][arrow.column],
                          arrowLength(field, dataArrowNodes(field, layout).cellDiagonal, mode.gray,
                                      arrow.magnitude),
                          headOf(field, mode));
        return arrow;
    }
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

// Does not look at inField; a geometry that is not drawable simply draws nothing. The painter's
// pen and brush stay changed afterwards.
void drawWatchArrow(gdi::Painter& painter, const WatchArrow& arrow, DisplayMode mode) {
    selectColor(painter, arrow.color);
    drawArrow(painter, arrow.geometry, mode.solidHead);
}

}  // namespace quivera

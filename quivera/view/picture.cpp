/*
 * Paints one picture in layers on a surface already cleared, later layers covering earlier ones:
 * streamlines lie under the arrows, and the axes come last. The axes take their pixels from the
 * same layout and steps as the arrows.
 */
#include "quivera/view/picture.h"

#include "platform/axes/draw_axes.h"
#include "quivera/view/draw_legend.h"

namespace quivera {

void drawPicture(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout,
                 DisplayMode mode, int clientWidth, PictureStreamlines streamlines) {
    if (!streamlines.lines.empty())
        drawFieldStreamlines(painter, field, layout, streamlines.lines, mode,
                             streamlines.separation);
    if (mode.arrows) drawFieldArrows(painter, field, layout, mode);
    if (!mode.gray) drawLegend(painter, field, layout, clientWidth);
    if (layout.axes) drawFieldAxes(painter, field, layout);
}

void drawFieldAxes(gdi::Painter& painter, const VectorField& field, const PictureLayout& layout) {
    // The grid's extent in pixels, as single-precision products like the arrows' tails.
    const double spanX = static_cast<float>(field.xSteps) * layout.stepX;
    const double spanY = static_cast<float>(field.ySteps) * layout.stepY;
    const double xMin = field.xMin;
    const double xMax = field.xMax;
    const double yMin = field.yMin;
    const double yMax = field.yMax;
    // Only the span is rounded, as originY is already whole; the frame's length and yOffset both
    // count from this row.
    const int bottomRow = layout.originY + gdi::roundToPixel(spanY);
    const axes::AxisFrame frame{.xStart = layout.originX,
                                .xLength = gdi::roundToPixel(spanX),
                                .xEdge = layout.fieldBottom,
                                .yStart = bottomRow,
                                .yLength = bottomRow - layout.originY,
                                .yEdge = layout.fieldLeft - 1};
    const auto xOffset = [&](double x) {
        return gdi::roundToPixel((x - xMin) / (xMax - xMin) * spanX);
    };
    // Ticks count upwards but the pixel is found from the top, as the grid rows are. With originY
    // 10, spanY 200 and y = 0.25 in 0 to 1, the pixel is 10 + 150 = 160, bottomRow is 210 and the
    // offset 50.
    const auto yOffset = [&](double y) {
        return bottomRow - (layout.originY + gdi::roundToPixel((yMax - y) / (yMax - yMin) * spanY));
    };
    const axes::LabelLength length = axes::labelLengthIn(painter);
    axes::drawAxes(painter, frame, axes::axisTicks(xMin, xMax, frame.xLength, xOffset, length),
                   axes::axisTicks(yMin, yMax, frame.yLength, yOffset, length));
}

}  // namespace quivera

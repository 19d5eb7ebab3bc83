/*
 * Draws ticks and labels already placed by offset, turning them into drawing coordinates: x
 * offsets add to a column, y offsets subtract from a row because rows grow downwards.
 */
#include "platform/axes/draw_axes.h"

namespace axes {

LabelLength labelLengthIn(const gdi::Painter& painter) {
    // Holds the painter by reference, so it must outlive the returned function, which measures in
    // the font selected at each call.
    return [&painter](const std::string& label) { return painter.textExtent(label).width; };
}

void drawAxes(gdi::Painter& painter, const AxisFrame& frame, const AxisTicks& x,
              const AxisTicks& y) {
    const gdi::SavedAttributes saved(painter);
    painter.selectPen(gdi::Pen::solid(gdi::kBlack, 1));
    painter.selectFont(gdi::Font::defaultFont());
    painter.setTextColor(gdi::kBlack);
    painter.setBackgroundMode(gdi::BackgroundMode::Transparent);

    const int xLabelTop = frame.xEdge + kTickLength + kLabelDistance;
    for (const Tick& tick : x.ticks) {
        const int column = frame.xStart + tick.offset;
        painter.moveTo(column, frame.xEdge);
        painter.lineTo(column, frame.xEdge + kTickLength);
        painter.textOut(frame.xStart + tick.labelLow, xLabelTop, tick.label);
    }

    for (const Tick& tick : y.ticks) {
        const int row = frame.yStart - tick.offset;
        painter.moveTo(frame.yEdge, row);
        painter.lineTo(frame.yEdge - kTickLength, row);
    }
    painter.selectFont(gdi::Font::rotated90(gdi::Font::defaultFont()));
    for (const Tick& tick : y.ticks) {
        const int height = painter.textExtent(tick.label).height;
        // With yEdge 19 and height 13, left is 1: the label fills columns 1 to 13, leaving 14 and
        // 15 clear before the tick's 16 to 19.
        const int left = frame.yEdge - kTickLength - kLabelDistance - height + 1;
        painter.textOut(left, frame.yStart - tick.labelLow, tick.label);
    }
}

}  // namespace axes

/*
 * Places streamlines for a field, paints them with their arrow heads and writes them as a table.
 * Lines are held as points in picture pixels measured from column 0 and row 0, with y growing
 * upwards; painting adds the layout's origin and turns y over, while the table maps the points
 * back to the field's coordinates. Both need the layout the lines were placed with, because its
 * cell sizes fix the scale of the points.
 */
#include "quivera/view/field_streamlines.h"

#include <cmath>
#include <string>

#include "platform/base/c_number.h"
#include "quivera/field/levels.h"
#include "quivera/view/draw_arrow.h"

namespace quivera {
namespace {

// The grid area's height from the top row to row 0, as the arrows' tails have it.
double gridSpanY(const VectorField& field, const PictureLayout& layout) {
    // The product is rounded to single precision before it is widened; a double product could land
    // a streamline on another pixel than the arrows.
    return static_cast<double>(static_cast<float>(field.ySteps) * layout.stepY);
}

// Where and which way a line goes at arc position `at`: the point and the picture's
// direction of the segment it lies on (downstream, y growing downwards).
struct LinePlace {
    double x;
    double y;
    double dx;
    double dy;
};

// Walks the segments, adding up lengths until the one that holds `at`, then interpolates in it.
// For (0,0), (3,4), (3,10) and at = 8, the first segment uses 5, so t = 3/6 in the second: the
// place is (3,7) and the direction (0,-1), up on the screen. points must not be empty.
LinePlace placeAt(const std::vector<PlanePoint>& points, double at) {
    double walked = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const double dx = points[k].x - points[k - 1].x;
        const double dy = points[k].y - points[k - 1].y;
        const double length = std::hypot(dx, dy);
        // Coinciding points have no direction, and their zero length would be a divisor below.
        if (length <= 0.0) continue;
        // The last segment also takes an `at` that rounding put just past the end; the clamp on t
        // then keeps the place on the line.
        if (walked + length >= at || k + 1 == points.size()) {
            const double t = std::min(1.0, std::max(0.0, (at - walked) / length));
            return {points[k - 1].x + t * dx, points[k - 1].y + t * dy, dx / length, -dy / length};
        }
        walked += length;
    }
    return {points.front().x, points.front().y, 1.0, 0.0};
}

double arcOf(const std::vector<PlanePoint>& points) {
    double arc = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k)
        arc += std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
    return arc;
}

}  // namespace

StreamlineOptions streamlineOptionsOf(const PictureLayout& layout, double separation, int threads) {
    StreamlineOptions options;
    options.separation = separation;
    options.cellWidth = layout.stepX;
    options.cellHeight = layout.stepY;
    options.threads = threads;
    return options;
}

std::vector<Streamline> fieldStreamlines(const VectorField& field, const PictureLayout& layout,
                                         double separation, int threads) {
    return placeStreamlines(flowGridOf(field), streamlineOptionsOf(layout, separation, threads));
}

gdi::Point picturePixelOf(const VectorField& field, const PictureLayout& layout, PlanePoint p) {
    return {gdi::roundToPixel(layout.originX + p.x),
            gdi::roundToPixel(layout.originY + (gridSpanY(field, layout) - p.y))};
}

void drawFieldStreamlines(gdi::Painter& painter, const VectorField& field,
                          const PictureLayout& layout, std::span<const Streamline> lines,
                          DisplayMode mode, double separation) {
    const BandScale bands(field);
    const double spanY = gridSpanY(field, layout);
    const float headLength = static_cast<float>(kArrowHeadLength * separation);
    const ArrowHead head{1.0f, kArrowHeadHalfWidth, mode.solidHead};
    for (const Streamline& line : lines) {
        if (line.points.size() < 2) continue;
        const gdi::ColorWord color = mode.gray ? gdi::kBlack
                                               : field.colors[static_cast<std::size_t>(bands.bandOf(
                                                     static_cast<float>(line.meanMagnitude)))];
        painter.selectPen(gdi::Pen::solid(color));
        painter.selectBrush(gdi::Brush::solid(color));
        gdi::Point last = picturePixelOf(field, layout, line.points.front());
        painter.moveTo(last.x, last.y);
        for (std::size_t k = 1; k < line.points.size(); ++k) {
            const gdi::Point p = picturePixelOf(field, layout, line.points[k]);
            // last stays the last pixel drawn to, so points crowded into one pixel add no empty
            // strokes.
            if (p.x == last.x && p.y == last.y) continue;
            painter.lineTo(p.x, p.y);
            last = p;
        }
        const double arc = arcOf(line.points);
        const double spacing = kArrowHeadSpacing * separation;
        // With separation 16 the spacing is 64: an arc of 200 gets 3 heads, at 33.3, 100 and
        // 166.7, the middles of equal thirds. An arc under 64 would give 0, which the maximum
        // raises to 1, at half the arc.
        const int heads = std::max(1, static_cast<int>(arc / spacing));
        for (int k = 0; k < heads; ++k) {
            const LinePlace at = placeAt(line.points, (k + 0.5) * arc / heads);
            // The head's tail half a head behind the place, its tip half a head ahead.
            const double tailX = layout.originX + at.x - 0.5 * headLength * at.dx;
            const double tailY = layout.originY + (spanY - at.y) - 0.5 * headLength * at.dy;
            // at.dy grows downwards, so it is negated to give an angle that grows
            // counterclockwise: a line going straight up has dy = -1 and gets a quarter turn.
            const float angle = static_cast<float>(std::atan2(-at.dy, at.dx));
            drawArrow(painter, static_cast<float>(tailX), static_cast<float>(tailY),
                      {gdi::roundToPixel(tailX), gdi::roundToPixel(tailY)}, angle, headLength,
                      head);
        }
    }
}

void writeStreamlineData(const VectorField& field, const PictureLayout& layout,
                         std::span<const Streamline> lines, std::FILE* out) {
    const FlowGrid grid = flowGridOf(field);
    // What counts here is the layout's cell sizes, which must match those of the placement.
    const StreamlineOptions options = streamlineOptionsOf(layout, kDefaultSeparation, 1);
    std::fprintf(out, "%s\n", kStreamlineHeader);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        for (const PlanePoint& p : lines[n].points) {
            const DomainPoint d = domainPointOf(grid, options, p);
            std::fprintf(out, "%zu,%s,%s\n", n, base::formatGeneral(d.x, 9).c_str(),
                         base::formatGeneral(d.y, 9).c_str());
        }
    }
}

}  // namespace quivera

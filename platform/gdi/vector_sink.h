#pragma once

#include <span>
#include <string_view>

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text_format.h"

// What a recording Painter hands on besides its pixels: each primitive with the
// painter's state at the time, in drawing order, in the painter's pixel
// coordinates. A vector document (platform/gdi/vector) turns them into paths,
// images and text. The inverting raster operation is never handed on.
namespace gdi {

// The painter state a primitive is drawn with; clip is clipBox() at the time.
struct PaintState {
    Pen pen;
    Brush brush;
    Font font;
    ColorWord textColor = kBlack;
    ColorWord backgroundColor = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Rect clip;
};

class VectorSink {
public:
    virtual ~VectorSink() = default;
    // fillSolidRect, patBlt and setPixel: r (right and bottom exclusive) in colour c.
    virtual void fill(const Rect& r, ColorWord c, const Rect& clip) = 0;
    // lineTo from `from` to `to`; restart is true for the first line after a moveTo
    // (a styled pen's pattern starts afresh there).
    virtual void line(Point from, Point to, bool restart, const PaintState& state) = 0;
    virtual void rectangle(const Rect& r, const PaintState& state) = 0;
    virtual void ellipse(const Rect& r, const PaintState& state) = 0;
    virtual void polygon(std::span<const Point> vertices, const PaintState& state) = 0;
    // The pixels of source's block at `from`, the size of `to`, placed at `to`;
    // already clipped, so `to` lies inside the clip and both surfaces.
    virtual void image(const Rect& to, const Surface& source, Point from) = 0;
    // One line of text with its box's top-left corner at `at` (turned about it by
    // the font's escapement).
    virtual void text(Point at, std::string_view text, const PaintState& state) = 0;
};

}  // namespace gdi

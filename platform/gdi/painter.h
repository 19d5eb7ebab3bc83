#pragma once

#include <span>
#include <string_view>

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text_format.h"
#include "platform/gdi/vector_sink.h"

// A Painter draws onto one Surface with the state of a device context:
// current pen, brush, font, text colour, background colour and mode, raster
// operation, clip rectangle and current position. Every primitive is clipped
// to the clip rectangle and to the surface.
//
// Initial state: solid black pen of width 1, stock white brush, default font,
// black text on an opaque white background, CopyPen, no clip, position (0, 0),
// origin (0, 0).
//
// A recording painter also hands every primitive it draws, with its state, to a
// VectorSink, so that one drawing routine makes both the pixels and a vector
// document. Pixels written straight through Surface::scanline are handed on
// only when the drawing code reports them with pixelsWritten.
namespace gdi {

class Painter {
public:
    explicit Painter(Surface& target, VectorSink* recorder = nullptr);

    // The sink this painter records into, or null. Code that draws with painters
    // of its own on the same surface passes it on to them.
    VectorSink* recorder() const { return recorder_; }
    // Reports that the pixels of r were written straight into the surface; a
    // recording painter hands them (within the clip) on as an image.
    void pixelsWritten(const Rect& r);

    Surface& surface() { return target_; }
    const Surface& surface() const { return target_; }

    // Selecting returns what was selected before, so callers can restore it.
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }

    ColorWord setTextColor(ColorWord c);  // returns the previous one
    ColorWord setBackgroundColor(ColorWord c);
    BackgroundMode setBackgroundMode(BackgroundMode m);
    RasterOp setRasterOp(RasterOp op);
    ColorWord textColor() const { return textColor_; }
    ColorWord backgroundColor() const { return backgroundColor_; }
    BackgroundMode backgroundMode() const { return backgroundMode_; }
    RasterOp rasterOp() const { return rasterOp_; }

    // The clip rectangle, always within the surface. clipBox() is the surface
    // bounds when no clip is set.
    void setClip(const Rect& r);
    void intersectClip(const Rect& r);
    void clearClip();
    Rect clipBox() const {
        return clipSet_ ? clip_.intersected(target_.bounds()) : target_.bounds();
    }

    // Sets one pixel (clipped); ignores the raster operation.
    void setPixel(int x, int y, ColorWord c);
    // Fills r (right and bottom exclusive) with c; ignores pen, brush and raster op.
    void fillSolidRect(const Rect& r, ColorWord c);
    // Fills r (right and bottom exclusive) with the current brush; a hollow brush fills nothing.
    void patBlt(const Rect& r);

    // The origin: every point and rectangle a primitive takes is moved by it, so
    // (x, y) lands on surface pixel (x + origin.x, y + origin.y), as a device
    // context's viewport origin moves a drawing. The clip and clipBox() stay in
    // surface pixels. Returns the previous origin.
    Point setOrigin(Point origin);
    Point origin() const { return origin_; }

    Point currentPosition() const { return {position_.x - origin_.x, position_.y - origin_.y}; }
    void moveTo(int x, int y);
    // Draws from the current position to (x, y) with the current pen: the start
    // pixel is set, the end pixel is not; (x, y) becomes the current position.
    // A styled pen's pattern starts afresh at each moveTo and runs on across
    // consecutive lineTo calls; its gaps are painted with the background colour
    // in Opaque mode and left untouched in Transparent mode. Patterns: Dash 18
    // on 6 off, Dot 3 on 3 off, DashDot 9 on 6 off 3 on 6 off. A 2-pixel pen is
    // always solid and paints each pixel of the thin line as the 2 x 2 square
    // to its right and below. Invert inverts every pixel the line paints,
    // opaque gaps included, each once per line.
    void lineTo(int x, int y);

    // Outline with the pen over columns left..right-1 and rows top..bottom-1;
    // the inside (one pixel in from the outline) filled with the brush. With a
    // Null pen the fill covers left..right-2, top..bottom-2.
    void rectangle(const Rect& r);
    // The ellipse inscribed in r (right and bottom exclusive), outlined and filled alike:
    // the pixels whose centres lie inside; those at the edge (pen width deep) take
    // the pen. r of 5 x 5 gives a 5 x 5 disc without its corners. With a Null pen
    // r loses its last column and row and is all brush. Styled pens outline solid.
    void ellipse(const Rect& r);
    // Closed polygon: filled with the brush (alternate rule, pixel centres
    // inside; as for lines the centre of pixel (x, y) is the point (x, y), and a
    // centre on an edge belongs to the shape on its left and top edges only),
    // then outlined by lines between consecutive vertices and back to the
    // first, each vertex set once. The current position is not changed.
    void polygon(std::span<const Point> vertices);

    // Copies the w x h block of source at (sx, sy) to (dx, dy), replacing the
    // target pixels; parts outside either surface or the clip are skipped.
    void blit(int dx, int dy, int w, int h, const Surface& source, int sx, int sy);

    // Width and height of the text's box in the current font (rotation ignored):
    // the sum of the characters' advances by the line height (13 for the default
    // font). Text is UTF-8. Should no font file be found at all, text draws
    // nothing and this still gives an estimated size.
    Size textExtent(std::string_view text) const;
    // Draws text with its box's top-left corner at (x, y), unclipped by any
    // rectangle but the clip. With a rotated font the box is turned 90 degrees
    // counter-clockwise about (x, y): it covers x..x+height, y-width..y; any other
    // escapement turns it as far about (x, y), counter-clockwise for a positive one.
    // Opaque mode fills the box with the background colour first; glyphs are
    // blended towards the text colour; the raster operation does not apply.
    void textOut(int x, int y, std::string_view text);
    // Draws text placed in r by the flags of TextFormat: x = left, or left +
    // (width - text width) / 2 centred; y = top, or top + (height - line height)
    // / 2 for a vertically centred single line. Without kTextSingleLine the
    // text breaks at '\n', one line height apart.
    void drawText(std::string_view text, const Rect& r, unsigned format);

private:
    // Callers of these helpers clip first: each takes a range inside clipBox().
    void paintSpan(ColorWord* row, int x0, int x1, ColorWord c, bool invert);
    void paintRect(const Rect& clipped, ColorWord c, bool invert);
    // One pen stroke from a to b (end excluded), advancing styleStep_.
    void strokeLine(Point a, Point b);
    // strokeLine of a line that leaves the clip, or of a styled or wide pen.
    void strokeClippedLine(Point a, Point b, const Rect& clip, long long firstStyleStep);
    // strokeLine's steps first..last-1 of a horizontal or vertical line of width 1.
    void strokeAxisLine(bool horizontal, long long majorStart, long long majorSign, long long fixed,
                        long long first, long long last, long long firstStyleStep,
                        std::string_view pattern);
    // A closed outline through the points, its dash pattern starting afresh.
    void strokeClosed(std::span<const Point> points);
    // polygon() on vertices already moved by the origin.
    void polygonOnSurface(std::span<const Point> vertices);
    // polygonOnSurface's fill of a triangle whose corners lie within 2^30 of the origin.
    void fillTriangle(std::span<const Point> corners, const Rect& clip);
    // Draws text whose box's top-left corner is (x, y), turned by the font's escapement.
    void paintText(int x, int y, std::string_view text);
    // paintText for an escapement other than 0 and 900: a turned raster of the glyphs.
    void paintTurnedText(int x, int y, std::string_view text);
    // The state handed to the recorder with each primitive; true when one is to be
    // handed on at all (a recorder is set and the raster operation is not Invert).
    bool recording() const { return recorder_ != nullptr && rasterOp_ != RasterOp::Invert; }
    // A point or a rectangle of the caller in surface pixels.
    Point onSurface(int x, int y) const { return {x + origin_.x, y + origin_.y}; }
    Rect onSurface(const Rect& r) const {
        return {r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
    }
    PaintState paintState() const;

    Surface& target_;
    Pen pen_;
    Brush brush_ = Brush::stockWhite();
    Font font_;
    ColorWord textColor_ = kBlack;
    ColorWord backgroundColor_ = kWhite;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    RasterOp rasterOp_ = RasterOp::CopyPen;
    Rect clip_;
    bool clipSet_ = false;
    Point position_;  // in surface pixels
    Point origin_;
    int styleStep_ = 0;  // position in the pen's dash pattern since the last moveTo
    VectorSink* recorder_ = nullptr;
    bool freshLine_ = true;  // no lineTo since the last moveTo
};

// The drawing attributes of a painter kept for the length of a scope: made on a painter,
// it notes the pen, brush, font, text and background colours, background mode and
// raster operation, and selects them all again when it goes (also when the drawing in
// between throws), so that a routine leaves the painter's attributes as it found them.
// The clip, the origin and the current position are not attributes: they stay.
class SavedAttributes {
public:
    explicit SavedAttributes(Painter& painter)
        : painter_(painter),
          pen_(painter.pen()),
          brush_(painter.brush()),
          font_(painter.font()),
          textColor_(painter.textColor()),
          backgroundColor_(painter.backgroundColor()),
          backgroundMode_(painter.backgroundMode()),
          rasterOp_(painter.rasterOp()) {}
    ~SavedAttributes() {
        painter_.selectPen(pen_);
        painter_.selectBrush(brush_);
        painter_.selectFont(font_);
        painter_.setTextColor(textColor_);
        painter_.setBackgroundColor(backgroundColor_);
        painter_.setBackgroundMode(backgroundMode_);
        painter_.setRasterOp(rasterOp_);
    }
    SavedAttributes(const SavedAttributes&) = delete;
    SavedAttributes& operator=(const SavedAttributes&) = delete;

private:
    Painter& painter_;
    const Pen pen_;
    const Brush brush_;
    const Font font_;
    const ColorWord textColor_;
    const ColorWord backgroundColor_;
    const BackgroundMode backgroundMode_;
    const RasterOp rasterOp_;
};

}  // namespace gdi

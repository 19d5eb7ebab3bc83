#include "platform/gdi/painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

// Painter state, clipping, solid fills and block copies. Lines, shapes and
// text live in painter_lines.cpp, painter_shapes.cpp and painter_text.cpp.
namespace gdi {

namespace {

// An empty rectangle is kept as all zeros so that its width and height are 0.
Rect normalized(const Rect& r) {
    return r.isEmpty() ? Rect{} : r;
}

// The part of the w x h block at (x, y) that lies inside `within`, computed
// without int overflow for any arguments.
Rect blockWithin(long long x, long long y, long long w, long long h, const Rect& within) {
    const long long l = std::max<long long>(x, within.left);
    const long long t = std::max<long long>(y, within.top);
    const long long r = std::min<long long>(x + w, within.right);
    const long long b = std::min<long long>(y + h, within.bottom);
    if (r <= l || b <= t) return {};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

}  // namespace

Painter::Painter(Surface& target, VectorSink* recorder)
    : target_(target), clip_(target.bounds()), recorder_(recorder) {}

PaintState Painter::paintState() const {
    return {pen_, brush_, font_, textColor_, backgroundColor_, backgroundMode_, clipBox()};
}

void Painter::pixelsWritten(const Rect& r) {
    if (!recording()) return;
    const Rect to = r.intersected(clipBox());
    if (!to.isEmpty()) recorder_->image(to, target_, {to.left, to.top});
}

Point Painter::setOrigin(Point origin) {
    return std::exchange(origin_, origin);
}

Pen Painter::selectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}
Brush Painter::selectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}
Font Painter::selectFont(const Font& font) {
    return std::exchange(font_, font);
}
ColorWord Painter::setTextColor(ColorWord c) {
    return std::exchange(textColor_, c);
}
ColorWord Painter::setBackgroundColor(ColorWord c) {
    return std::exchange(backgroundColor_, c);
}
BackgroundMode Painter::setBackgroundMode(BackgroundMode m) {
    return std::exchange(backgroundMode_, m);
}
RasterOp Painter::setRasterOp(RasterOp op) {
    return std::exchange(rasterOp_, op);
}

void Painter::setClip(const Rect& r) {
    clip_ = normalized(r.intersected(target_.bounds()));
    clipSet_ = true;
}

void Painter::intersectClip(const Rect& r) {
    clip_ = normalized(clipBox().intersected(r));
    clipSet_ = true;
}

void Painter::clearClip() {
    clip_ = target_.bounds();
    clipSet_ = false;
}

// Callers must clip: x0..x1-1 lies inside the surface row.
void Painter::paintSpan(ColorWord* row, int x0, int x1, ColorWord c, bool invert) {
    if (invert) {
        for (int x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFFu;
    } else {
        std::fill(row + x0, row + x1, c);
    }
}

// Callers must clip: `clipped` lies inside clipBox().
void Painter::paintRect(const Rect& clipped, ColorWord c, bool invert) {
    if (clipped.isEmpty()) return;
    for (int y = clipped.top; y < clipped.bottom; ++y)
        paintSpan(target_.scanline(y), clipped.left, clipped.right, c, invert);
}

// Pixel rule: (x, y) itself, if inside the clip.
void Painter::setPixel(int px, int py, ColorWord c) {
    const auto [x, y] = onSurface(px, py);
    if (!clipBox().contains(x, y)) return;
    target_.scanline(y)[x] = c;
    if (recorder_ != nullptr) recorder_->fill({x, y, x + 1, y + 1}, c, clipBox());
}

// Pixel rule: columns left..right-1, rows top..bottom-1, inside the clip.
void Painter::fillSolidRect(const Rect& area, ColorWord c) {
    const Rect r = onSurface(area);
    paintRect(r.intersected(clipBox()), c, false);
    if (recorder_ != nullptr && !r.intersected(clipBox()).isEmpty())
        recorder_->fill(r, c, clipBox());
}

// Pixel rule: as fillSolidRect, in the brush colour; the raster operation is not applied.
void Painter::patBlt(const Rect& r) {
    if (brush_.style == BrushStyle::Hollow) return;
    fillSolidRect(r, brush_.color);
}

// Pixel rule: target (dx + i, dy + j) = source (sx + i, sy + j) for 0 <= i < w,
// 0 <= j < h, where both pixels exist and the target pixel is inside the clip.
// Overlapping copies within one surface are safe.
void Painter::blit(int toX, int toY, int w, int h, const Surface& source, int sx, int sy) {
    if (w <= 0 || h <= 0) return;
    const auto [dx, dy] = onSurface(toX, toY);
    const long long offsetX = static_cast<long long>(dx) - sx;
    const long long offsetY = static_cast<long long>(dy) - sy;
    Rect to = blockWithin(dx, dy, w, h, clipBox());
    to = to.intersected(blockWithin(offsetX, offsetY, source.width(), source.height(), to));
    if (to.isEmpty()) return;
    if (recorder_ != nullptr && &source != &target_)
        recorder_->image(to, source,
                         {static_cast<int>(to.left - offsetX), static_cast<int>(to.top - offsetY)});
    const int fromX = static_cast<int>(to.left - offsetX);
    const std::size_t bytes = static_cast<std::size_t>(to.width()) * sizeof(ColorWord);
    // Copying a surface onto itself downwards must start at the bottom row.
    const bool upwards = &source == &target_ && offsetY > 0;
    for (int k = 0; k < to.height(); ++k) {
        const int y = upwards ? to.bottom - 1 - k : to.top + k;
        std::memmove(target_.scanline(y) + to.left,
                     source.scanline(static_cast<int>(y - offsetY)) + fromX, bytes);
    }
}

}  // namespace gdi

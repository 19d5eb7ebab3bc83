#include "isoline/view/view_transform.h"

#include <algorithm>
#include <cmath>

namespace isoline {

void ViewTransform::init(gdi::Painter* painter_, int left_, int top_, int right_, int bottom_,
                         float x0_, float y0_, float x1_, float y1_) {
    painter = painter_;
    left = left_, top = top_, right = right_, bottom = bottom_;
    x0 = x0_, y0 = y0_, x1 = x1_, y1 = y1_;
    scaleX = static_cast<float>(right - left) / (x1 - x0);
    scaleY = static_cast<float>(bottom - top) / (y1 - y0);
}

namespace {

// No surface reaches this many pixels past a panel's edge.
constexpr double kFarthestOffset = 1 << 29;

// An offset from the panel's edge cut toward zero. A window too narrow for a finite scale
// gives an infinite offset, held at kFarthestOffset so that it fits an int, or NaN for the
// window's own edge (0 times the infinite scale), which is the edge: offset 0.
int cutOffset(double offset) {
    if (std::isnan(offset)) return 0;
    return static_cast<int>(std::clamp(offset, -kFarthestOffset, kFarthestOffset));
}

}  // namespace

gdi::Point ViewTransform::toPixel(float x, float y) const {
    // The products are floats; 0.5 is added in double and the sum cut toward zero.
    return {left + cutOffset((x - x0) * scaleX + 0.5), bottom - cutOffset((y - y0) * scaleY + 0.5)};
}

void ViewTransform::moveTo(float x, float y) const {
    const gdi::Point p = toPixel(x, y);
    painter->moveTo(p.x, p.y);
}

void ViewTransform::lineTo(float x, float y) const {
    const gdi::Point p = toPixel(x, y);
    painter->lineTo(p.x, p.y);
    painter->setPixel(p.x, p.y, gdi::kBlack);
}

ViewTransform mouseTransform(const gdi::Rect& pixels, const WorldRect& world) {
    ViewTransform t;
    t.init(nullptr, pixels.left, pixels.top, pixels.right, pixels.bottom, world.x0, world.y0,
           world.x1, world.y1);
    return t;
}

}  // namespace isoline

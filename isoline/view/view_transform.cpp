#include "isoline/view/view_transform.h"

namespace isoline {

void ViewTransform::init(gdi::Painter* painter_, int left_, int top_, int right_, int bottom_,
                         float x0_, float y0_, float x1_, float y1_) {
    painter = painter_;
    left = left_, top = top_, right = right_, bottom = bottom_;
    x0 = x0_, y0 = y0_, x1 = x1_, y1 = y1_;
    scaleX = static_cast<float>(right - left) / (x1 - x0);
    scaleY = static_cast<float>(bottom - top) / (y1 - y0);
}

gdi::Point ViewTransform::toPixel(float x, float y) const {
    // The products are floats; 0.5 is added in double and the sum cut toward zero.
    return {left + static_cast<int>((x - x0) * scaleX + 0.5),
            bottom - static_cast<int>((y - y0) * scaleY + 0.5)};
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

}  // namespace isoline

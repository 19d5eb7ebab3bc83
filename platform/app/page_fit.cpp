/*
 * Computes where a picture lands on a page, with no state of its own. The longer fitToPage turns
 * the margins into pixels through insideMargins, clips the result to the printable area and leaves
 * scaling and centring to the shorter one. An empty rectangle means that nothing fits.
 */
#include "platform/app/page_fit.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

int marginPixels(int mm, double pixelsPerMm) {
    // A negative margin counts as 0, so the result never reaches outside the paper. 15 mm at 300
    // dpi is 177.17, so 177 pixels.
    return static_cast<int>(std::lround(std::max(mm, 0) * pixelsPerMm));
}

}  // namespace

gdi::Rect insideMargins(const gdi::Rect& paper, const PageMargins& margins, double pixelsPerMmX,
                        double pixelsPerMmY) {
    const gdi::Rect inside{paper.left + marginPixels(margins.left, pixelsPerMmX),
                           paper.top + marginPixels(margins.top, pixelsPerMmY),
                           paper.right - marginPixels(margins.right, pixelsPerMmX),
                           paper.bottom - marginPixels(margins.bottom, pixelsPerMmY)};
    return inside.isEmpty() ? gdi::Rect{} : inside;
}

gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& printable) {
    const int areaWidth = printable.width();
    const int areaHeight = printable.height();
    if (picture.width <= 0 || picture.height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    // The smaller of the two ratios fits both sides; compared exactly in integers.
    const bool widthLimits = static_cast<long long>(areaWidth) * picture.height <=
                             static_cast<long long>(areaHeight) * picture.width;
    // A 400 x 300 picture in a 1000 x 600 area: 1000 * 300 exceeds 600 * 400, so the height
    // limits, the width becomes 600 * 400 / 300 = 800, and left moves in by 100.
    int width = areaWidth;
    int height = areaHeight;
    if (widthLimits)
        height =
            static_cast<int>(static_cast<long long>(areaWidth) * picture.height / picture.width);
    else
        width =
            static_cast<int>(static_cast<long long>(areaHeight) * picture.width / picture.height);
    // A 1000 x 1 picture in a 100 x 100 area would otherwise get height 0.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int left = printable.left + (areaWidth - width) / 2;
    const int top = printable.top + (areaHeight - height) / 2;
    return {left, top, left + width, top + height};
}

gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& paper, const gdi::Rect& printable,
                    const PageMargins& margins, double pixelsPerMmX, double pixelsPerMmY) {
    const gdi::Rect inside = insideMargins(paper, margins, pixelsPerMmX, pixelsPerMmY);
    if (inside.isEmpty()) return {};
    return fitToPage(picture, inside.intersected(printable));
}

}  // namespace app

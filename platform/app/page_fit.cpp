#include "platform/app/page_fit.h"

#include <algorithm>

namespace app {

gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& printable) {
    const int areaWidth = printable.width();
    const int areaHeight = printable.height();
    if (picture.width <= 0 || picture.height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    // The smaller of the two ratios fits both sides; compared exactly in integers.
    const bool widthLimits = static_cast<long long>(areaWidth) * picture.height <=
                             static_cast<long long>(areaHeight) * picture.width;
    int width = areaWidth;
    int height = areaHeight;
    if (widthLimits)
        height =
            static_cast<int>(static_cast<long long>(areaWidth) * picture.height / picture.width);
    else
        width =
            static_cast<int>(static_cast<long long>(areaHeight) * picture.width / picture.height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int left = printable.left + (areaWidth - width) / 2;
    const int top = printable.top + (areaHeight - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace app

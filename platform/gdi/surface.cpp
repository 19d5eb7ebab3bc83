#include "platform/gdi/surface.h"

#include <algorithm>
#include <cwchar>
#include <new>

namespace gdi {

Surface::Surface(int width, int height, ColorWord fill) {
    if (width <= 0 || height <= 0) return;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    width_ = width;
    height_ = height;
}

ColorWord Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
    return scanline(y)[x];
}

void Surface::setPixel(int x, int y, ColorWord c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    scanline(y)[x] = c;
}

void Surface::fill(ColorWord c) {
    // The C library's wide fill writes a big block several times faster than a plain loop
    // (it streams past the cache); where wchar_t is not a 32-bit word, the loop it is.
    if constexpr (sizeof(wchar_t) == sizeof(ColorWord)) {
        if (!pixels_.empty()) {
            std::wmemset(reinterpret_cast<wchar_t*>(pixels_.data()), static_cast<wchar_t>(c),
                         pixels_.size());
        }
    } else {
        std::fill(pixels_.begin(), pixels_.end(), c);
    }
}

}  // namespace gdi

#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "platform/base/pixel_allocator.h"
#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"

// A width x height image of colour words (0x00BBGGRR), stored row by row from
// the top. Hot loops write rows directly through scanline(); everything else
// draws through a Painter.
namespace gdi {

class Surface {
public:
    Surface() = default;
    // Throws std::bad_alloc when the size cannot be allocated; callers that
    // take sizes from outside catch it at their boundary.
    Surface(int width, int height, ColorWord fill = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    ColorWord* scanline(int y) {
        assert(y >= 0 && y < height_);
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const ColorWord* scanline(int y) const {
        assert(y >= 0 && y < height_);
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    // Reading outside the surface gives kInvalidColor; writing there does nothing.
    static constexpr ColorWord kInvalidColor = 0xFFFFFFFFu;
    ColorWord pixel(int x, int y) const;
    void setPixel(int x, int y, ColorWord c);
    void fill(ColorWord c);

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<ColorWord, base::PixelAllocator<ColorWord>> pixels_;
};

}  // namespace gdi

/*
 * Copies surface pixels into wx images, and from those into an icon or onto a device context. The
 * surfaceToImage that takes a rectangle is the base step: it clips, packs row by row and gives an
 * invalid image when nothing is left or memory runs out. The overload with a transparent colour,
 * surfaceIcon and drawSurface go through it, while scaledSurfaceImage samples the surface by
 * itself. No state is kept between calls.
 */
#include "platform/app/surface_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace app {
namespace {

// The most pixels drawSurface hands the window in one block copy.
constexpr int kDrawnPixelsAtOnce = 1 << 22;

// Writes n colour words as n packed RGB triples.
void packRow(const gdi::ColorWord* from, int n, unsigned char* to) {
    // Red is the low byte: 0x00A03214 becomes 0x14, 0x32, 0xA0, and the top byte is dropped.
    for (int i = 0; i < n; ++i) {
        const gdi::ColorWord c = from[i];
        to[0] = static_cast<unsigned char>(c);
        to[1] = static_cast<unsigned char>(c >> 8);
        to[2] = static_cast<unsigned char>(c >> 16);
        to += 3;
    }
}

}  // namespace

wxImage surfaceToImage(const gdi::Surface& surface, const gdi::Rect& part) {
    const gdi::Rect r = part.intersected(surface.bounds());
    if (r.isEmpty()) return {};
    // The false skips clearing the pixels, as the loop below writes every one.
    wxImage image(r.width(), r.height(), false);
    unsigned char* out = image.GetData();
    if (!image.IsOk() || out == nullptr) return {};  // no memory for it
    const std::size_t rowBytes = static_cast<std::size_t>(r.width()) * 3;
    for (int y = r.top; y < r.bottom; ++y) {
        packRow(surface.scanline(y) + r.left, r.width(), out);
        out += rowBytes;
    }
    return image;
}

wxImage scaledSurfaceImage(const gdi::Surface& surface, gdi::Size size) {
    if (size.width <= 0 || size.height <= 0 || surface.width() <= 0 || surface.height() <= 0)
        return {};
    wxImage image(size.width, size.height, false);
    unsigned char* out = image.GetData();
    if (!image.IsOk() || out == nullptr) return {};  // no memory for it
    // The source column of each image column is worked out once and reused for every row. From 4
    // columns to 10, x = 9 gives 36 / 10 = 3, still inside the surface.
    std::vector<int> sourceX(static_cast<std::size_t>(size.width));
    for (int x = 0; x < size.width; ++x)
        sourceX[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<long long>(x) * surface.width() / size.width);
    for (int y = 0; y < size.height; ++y) {
        const gdi::ColorWord* row = surface.scanline(
            static_cast<int>(static_cast<long long>(y) * surface.height() / size.height));
        for (int x = 0; x < size.width; ++x) {
            const gdi::ColorWord c = row[sourceX[static_cast<std::size_t>(x)]];
            out[0] = static_cast<unsigned char>(c);
            out[1] = static_cast<unsigned char>(c >> 8);
            out[2] = static_cast<unsigned char>(c >> 16);
            out += 3;
        }
    }
    return image;
}

wxImage surfaceToImage(const gdi::Surface& surface, gdi::ColorWord transparent) {
    wxImage image = surfaceToImage(surface, surface.bounds());
    if (!image.IsOk()) return image;
    image.InitAlpha();
    // Alpha is a separate plane of one byte a pixel, in the same row order, so one running pointer
    // keeps step.
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < surface.height(); ++y) {
        const gdi::ColorWord* row = surface.scanline(y);
        for (int x = 0; x < surface.width(); ++x) *alpha++ = row[x] == transparent ? 0 : 255;
    }
    return image;
}

wxIcon surfaceIcon(const gdi::Surface& surface) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(surfaceToImage(surface, surface.bounds())));
    return icon;
}

void drawSurface(wxDC& dc, const gdi::Surface& surface, const gdi::Rect& part, const wxPoint& at) {
    const gdi::Rect r = part.intersected(surface.bounds());
    if (r.isEmpty()) return;
    // In bands of rows, so that no image and bitmap of a huge part is ever made at once.
    const int rows = std::max(1, static_cast<int>(kDrawnPixelsAtOnce / r.width()));
    // A part 3000 pixels wide goes in bands of 4194304 / 3000 = 1398 rows; the minimum of one row
    // keeps the loop advancing.
    for (int top = r.top; top < r.bottom; top += rows) {
        const gdi::Rect band{r.left, top, r.right, std::min(top + rows, r.bottom)};
        const wxImage image = surfaceToImage(surface, band);
        if (!image.IsOk()) return;
        // Offsets count from the unclipped part: if part.left is -10, the first surface column
        // lands at at.x + 10.
        dc.DrawBitmap(wxBitmap(image), at.x + (band.left - part.left), at.y + (band.top - part.top),
                      false);
    }
}

}  // namespace app

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/utf8.h"

// Text: measuring, drawing by the top-left corner (plain or turned 90 degrees
// counter-clockwise) and placing in a rectangle.
namespace gdi {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        char32_t c = extra == 0   ? lead
                     : extra == 1 ? (lead & 0x1Fu)
                     : extra == 2 ? (lead & 0x0Fu)
                                  : (lead & 0x07u);
        bool good = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            good = (next & 0xC0u) == 0x80u;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!good || c > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

int advanceOf(int pixelSize, std::u32string_view text) {
    int width = 0;
    for (char32_t c : text) width += glyphs::glyph(pixelSize, c).advance;
    return width;
}

// Composites text colour over the existing pixel by the glyph's coverage.
ColorWord blend(ColorWord under, ColorWord ink, unsigned coverage) {
    if (coverage >= 255) return ink;
    ColorWord out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned a = (under >> shift) & 0xFFu;
        const unsigned b = (ink >> shift) & 0xFFu;
        out |= ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    }
    return out;
}

// The coverage of a whole line of text in its own (unturned) box, w x h.
std::vector<std::uint8_t> renderLine(int pixelSize, std::u32string_view text, int w, int h,
                                     int baseline) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    int pen = 0;
    for (char32_t c : text) {
        const glyphs::Glyph& g = glyphs::glyph(pixelSize, c);
        for (int gy = 0; gy < g.rows; ++gy) {
            const int v = baseline - g.top + gy;
            if (v < 0 || v >= h) continue;
            for (int gx = 0; gx < g.width; ++gx) {
                const int u = pen + g.left + gx;
                if (u < 0 || u >= w) continue;
                std::uint8_t& m = mask[static_cast<std::size_t>(v) * w + u];
                m = std::max(m, g.coverage[static_cast<std::size_t>(gy) * g.width + gx]);
            }
        }
        pen += g.advance;
    }
    return mask;
}

}  // namespace

// Width = sum of the characters' advances; height = the font's line height
// (13 for the default font). With no font the size is estimated.
Size Painter::textExtent(std::string_view text) const {
    const std::u32string chars = decodeUtf8(text);
    return {advanceOf(font_.pixelSize, chars), glyphs::lineMetrics(font_.pixelSize).height};
}

void Painter::textOut(int x, int y, std::string_view text) {
    const Point at = onSurface(x, y);
    paintText(at.x, at.y, text);
}

// Pixel rule: the text box (textExtent) at (x, y), or turned 90 degrees
// counter-clockwise about (x, y) for escapement 900 (columns x..x+h-1, rows
// y-w..y-1, reading upwards); Opaque mode first fills the box with the
// background colour; glyph coverage blends from the pixel to the text colour.
// Only pixels inside the box and the clip change.
void Painter::paintText(int x, int y, std::string_view text) {
    if (!glyphs::available()) return;
    if (font_.escapement != 0 && font_.escapement != 900) {
        paintTurnedText(x, y, text);
        return;
    }
    const std::u32string chars = decodeUtf8(text);
    const int size = font_.pixelSize;
    const glyphs::LineMetrics metrics = glyphs::lineMetrics(size);
    const int w = advanceOf(size, chars);
    const int h = metrics.height;
    const bool turned = font_.escapement == 900;
    const long long boxLeft = x;
    const long long boxTop = turned ? static_cast<long long>(y) - w : y;
    const long long boxRight = boxLeft + (turned ? h : w);
    const long long boxBottom = boxTop + (turned ? w : h);
    const Rect clip = clipBox();
    const Rect area{static_cast<int>(std::max<long long>(boxLeft, clip.left)),
                    static_cast<int>(std::max<long long>(boxTop, clip.top)),
                    static_cast<int>(std::min<long long>(boxRight, clip.right)),
                    static_cast<int>(std::min<long long>(boxBottom, clip.bottom))};
    if (area.isEmpty()) return;
    if (recorder_ != nullptr) recorder_->text({x, y}, text, paintState());
    if (backgroundMode_ == BackgroundMode::Opaque) paintRect(area, backgroundColor_, false);

    const std::vector<std::uint8_t> mask = renderLine(size, chars, w, h, metrics.baseline);
    for (int py = area.top; py < area.bottom; ++py) {
        ColorWord* row = target_.scanline(py);
        for (int px = area.left; px < area.right; ++px) {
            // (u, v): the pixel's place in the unturned box.
            const long long u = turned ? y - 1LL - py : static_cast<long long>(px) - x;
            const long long v =
                turned ? static_cast<long long>(px) - x : static_cast<long long>(py) - y;
            const unsigned coverage = mask[static_cast<std::size_t>(v * w + u)];
            if (coverage != 0) row[px] = blend(row[px], textColor_, coverage);
        }
    }
}

// Pixel rule for any other escapement e: the box turned by e / 10 degrees
// counter-clockwise about (x, y); each pixel whose centre falls inside the turned
// box takes the coverage of the unturned box at that centre, interpolated
// between the four nearest unturned pixel centres (the turn's cosine and sine
// rounded to 1/65536, so the raster is the same everywhere); Opaque mode fills those pixels with
// the background colour first.
void Painter::paintTurnedText(int x, int y, std::string_view text) {
    const std::u32string chars = decodeUtf8(text);
    const int size = font_.pixelSize;
    const glyphs::LineMetrics metrics = glyphs::lineMetrics(size);
    const int w = advanceOf(size, chars);
    const int h = metrics.height;
    if (w <= 0 || h <= 0) return;
    const double radians = font_.escapement * (3.14159265358979323846 / 1800.0);
    const double c = std::round(std::cos(radians) * 65536.0) / 65536.0;
    const double s = std::round(std::sin(radians) * 65536.0) / 65536.0;
    // The unturned point (u, v) lies at (x + u c + v s, y - u s + v c).
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [u, v] : {std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
        const double dx = u * c + v * s;
        const double dy = -u * s + v * c;
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
        minY = std::min(minY, dy);
        maxY = std::max(maxY, dy);
    }
    const Rect clip = clipBox();
    const Rect area =
        Rect{static_cast<int>(std::floor(x + minX)), static_cast<int>(std::floor(y + minY)),
             static_cast<int>(std::ceil(x + maxX)) + 1, static_cast<int>(std::ceil(y + maxY)) + 1}
            .intersected(clip);
    if (area.isEmpty()) return;
    if (recorder_ != nullptr) recorder_->text({x, y}, text, paintState());
    const std::vector<std::uint8_t> mask = renderLine(size, chars, w, h, metrics.baseline);
    const bool opaque = backgroundMode_ == BackgroundMode::Opaque;
    for (int py = area.top; py < area.bottom; ++py) {
        ColorWord* row = target_.scanline(py);
        const double Y = py + 0.5 - y;
        for (int px = area.left; px < area.right; ++px) {
            const double X = px + 0.5 - x;
            const double u = X * c - Y * s;
            const double v = X * s + Y * c;
            if (!(u >= 0 && u < w && v >= 0 && v < h)) continue;
            if (opaque) row[px] = backgroundColor_;
            // Between the four unturned pixel centres around (u, v), weighted by nearness.
            const double fu = u - 0.5, fv = v - 0.5;
            const int u0 = static_cast<int>(std::floor(fu)), v0 = static_cast<int>(std::floor(fv));
            const double tu = fu - u0, tv = fv - v0;
            auto at = [&](int uu, int vv) -> double {
                if (uu < 0 || uu >= w || vv < 0 || vv >= h) return 0.0;
                return mask[static_cast<std::size_t>(vv) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(uu)];
            };
            const double c0 = at(u0, v0) * (1 - tu) + at(u0 + 1, v0) * tu;
            const double c1 = at(u0, v0 + 1) * (1 - tu) + at(u0 + 1, v0 + 1) * tu;
            const auto coverage = static_cast<unsigned>(std::lround(c0 * (1 - tv) + c1 * tv));
            if (coverage != 0) row[px] = blend(row[px], textColor_, coverage);
        }
    }
}

// Lines (split at '\n' unless kTextSingleLine) are placed left or centred
// (left + (width - w) / 2); a single line at the top or vertically centred
// (top + (height - h) / 2); drawing is clipped to r unless kTextNoClip.
void Painter::drawText(std::string_view text, const Rect& box, unsigned format) {
    const Rect r = onSurface(box);
    std::vector<std::string_view> lines;
    if ((format & kTextSingleLine) != 0) {
        lines.push_back(text);
    } else {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            std::string_view line =
                text.substr(start, end == std::string_view::npos ? end : end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    const Rect savedClip = clip_;
    const bool savedClipSet = clipSet_;
    if ((format & kTextNoClip) == 0) intersectClip(r);
    const int h = glyphs::lineMetrics(font_.pixelSize).height;
    int y = r.top;
    if ((format & kTextSingleLine) != 0 && (format & kTextVCenter) != 0)
        y = r.top + (r.height() - h) / 2;
    for (std::string_view line : lines) {
        int x = r.left;
        if ((format & kTextCenter) != 0) x = r.left + (r.width() - textExtent(line).width) / 2;
        paintText(x, y, line);
        y += h;
    }
    clip_ = savedClip;
    clipSet_ = savedClipSet;
}

}  // namespace gdi

#pragma once

#include <cstdint>

// Colour words and pixel rounding, the two conventions every program shares.
namespace gdi {

// A colour word: red + 256 * green + 65536 * blue (0x00BBGGRR), top byte 0.
using ColorWord = std::uint32_t;

constexpr ColorWord rgb(int red, int green, int blue) {
    return static_cast<ColorWord>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColorWord c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(ColorWord c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(ColorWord c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr ColorWord kBlack = 0x000000;
constexpr ColorWord kWhite = 0xFFFFFF;

// The colour t of the way from a to b (t from 0 to 1), each channel a + (b - a) * t plus 0.5
// truncated: how the toolbar pictures blend their colours.
constexpr ColorWord mix(ColorWord a, ColorWord b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return rgb(channel(redOf(a), redOf(b)), channel(greenOf(a), greenOf(b)),
               channel(blueOf(a), blueOf(b)));
}

// A real coordinate becomes a pixel by adding 0.5 and truncating toward zero
// (so -0.7 becomes 0, not -1).
constexpr int roundToPixel(double v) {
    return static_cast<int>(v + 0.5);
}
constexpr int roundToPixel(float v) {
    return static_cast<int>(v + 0.5f);
}

}  // namespace gdi

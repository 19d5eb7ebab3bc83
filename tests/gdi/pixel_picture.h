#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"

// Tiny surfaces as rows of characters, so a test can state every pixel of a
// picture: '.' white, '#' black, 'r' red, 'g' grey, 'b' blue, '?' anything else.
namespace gdi::testing {

using Picture = std::vector<std::string>;

constexpr ColorWord kRed = rgb(255, 0, 0);
constexpr ColorWord kBlue = rgb(0, 0, 255);
constexpr ColorWord kGrey = rgb(128, 128, 128);

inline char symbolOf(ColorWord c) {
    switch (c) {
        case kWhite:
            return '.';
        case kBlack:
            return '#';
        case kRed:
            return 'r';
        case kGrey:
            return 'g';
        case kBlue:
            return 'b';
        default:
            return '?';
    }
}

inline Picture picture(const Surface& s) {
    Picture rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) row += symbolOf(s.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// A surface whose every pixel differs from its neighbours, for tests that must
// notice any pixel changed or restored.
inline Surface patterned(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.setPixel(x, y, rgb(x * 37 + y * 11, x * 5 + y * 53, x * y * 7 + 19));
    return s;
}

// Every pixel that differs between the two surfaces, as (x, y) pairs.
inline std::vector<Point> changedPixels(const Surface& before, const Surface& after) {
    std::vector<Point> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) changed.push_back({x, y});
    return changed;
}

}  // namespace gdi::testing

namespace gdi {

// Lets GoogleTest show a surface that differs as its picture.
inline void PrintTo(const Surface& s, std::ostream* out) {
    *out << s.width() << " x " << s.height();
    if (s.width() > 64 || s.height() > 64) return;
    for (const std::string& row : testing::picture(s)) *out << "\n" << row;
}

}  // namespace gdi

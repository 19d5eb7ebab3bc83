#pragma once

#include <algorithm>

// Integer pixel geometry. A Rect covers left <= x < right, top <= y < bottom.
namespace gdi {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A line from pixel a to pixel b, as an isoline's segment is found before it is drawn.
struct PixelSegment {
    Point a;
    Point b;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Rectangles that don't meet give an inverted result, not zeros: columns 0..5 and 8..10 give
    // left 8, right 5, width -3. Test isEmpty() before using the size.
    Rect intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gdi

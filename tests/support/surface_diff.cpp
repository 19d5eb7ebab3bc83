/*
 * Counts unequal pixels one by one; the form without an area checks the sizes first, then hands
 * a's bounds to the other.
 */
#include "tests/support/surface_diff.h"

int differingPixels(const gdi::Surface& a, const gdi::Surface& b, const gdi::Rect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

int differingPixels(const gdi::Surface& a, const gdi::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    return differingPixels(a, b, a.bounds());
}

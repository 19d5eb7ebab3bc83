#pragma once
// Polylines of pixels: isoline segments chained end to end, and the arcs along them.

#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace labels {

struct Polyline {
    std::vector<gdi::Point> points;  // two or more
    bool closed = false;             // the last point is the first one again
};

// Joins segments into polylines in the order given: a polyline grows at both ends by
// segments that share its end pixels, the earliest such segment first. Segments of one pixel
// are left out.
std::vector<Polyline> chainSegments(std::span<const gdi::PixelSegment> segments);

// A point or a direction in real pixel coordinates (a point of a polyline between its pixels).
struct Vec {
    double x = 0;
    double y = 0;
};

// The cumulative arc at each point of a polyline.
std::vector<double> arcsOf(const std::vector<gdi::Point>& points);
// The point at arc s (0 <= s <= the whole length).
Vec pointAt(const std::vector<gdi::Point>& points, const std::vector<double>& arcs, double s);

}  // namespace labels

#pragma once

#include <cmath>

#include "isoline/model/interpolation_mode.h"

// Glossary:
//   cell     the rectangle xl <= x <= xr, yb <= y <= yt (xl < xr, yb < yt)
//   corners  zLL at (xl, yb), zLR at (xr, yb), zUL at (xl, yt), zUR at (xr, yt)
//   local    the cell mapped onto the square (0, 0)..(2, 2); its centre C is (1, 1)
//
// Every formula runs in double from float operands. The few quantities that are kept as
// floats (the edge values of the bilinear form, the local coordinates, the centre value and
// the ray parameters) are rounded to single precision exactly where they are formed, and the
// result is rounded once more; results are compared bit for bit, so that order matters.
//
// Inline because the map evaluates this once per pixel.

namespace isoline {

namespace cell_detail {

// One edge of the bilinear form: the value at x on the side from (xl, zl) to (xr, zr).
inline float quadEdge(double x, double xl, double xr, double zl, double zr) {
    return static_cast<float>((zl * (xr - x) + zr * (x - xl)) / (xr - xl));
}

// Between the bottom edge value (at yb) and the top edge value (at yt).
inline float quadBlend(double top, double bottom, double y, double yb, double yt) {
    return static_cast<float>((top * (y - yb) + bottom * (yt - y)) / (yt - yb));
}

// The cell side lo..hi mapped onto 0..2; the side's length is formed in float.
inline float localCoordinate(float p, float lo, float hi) {
    return static_cast<float>(2.0 * (static_cast<double>(p) - lo) / (hi - lo));
}

inline float centreValue(float zLL, float zLR, float zUL, float zUR) {
    return static_cast<float>(((static_cast<double>(zUL) + zLR + zLL) + zUR) * 0.25);
}

// The triangle of the four around C that holds (u, v): its vertices P1 and P2 besides C.
struct CentreTriangle {
    double p1x, p1y, f1;
    double p2x, p2y, f2;
};

// A point on the diagonal v = u goes with the bottom or right triangle, a point on the
// diagonal u + v = 2 with the top or right triangle. Selections rather than branches: along a
// row of map pixels the side of a diagonal changes every few pixels.
inline CentreTriangle centreTriangle(float u, float v, double zLL, double zLR, double zUL,
                                     double zUR) {
    const bool upper = v > u;
    const bool far = static_cast<double>(u) + v >= 2.0;
    CentreTriangle t;
    t.p1x = upper ? 0.0 : 2.0;
    t.p1y = upper ? 2.0 : 0.0;
    t.f1 = upper ? zUL : zLR;
    t.p2x = far ? 2.0 : 0.0;
    t.p2y = far ? 2.0 : 0.0;
    t.f2 = far ? zUR : zLL;
    return t;
}

// Area weights of C, P1 and P2 (each triangle has area 1 in local units).
inline float barycentric(double u, double v, double c, const CentreTriangle& t) {
    const double wC = std::fabs((t.p2y - t.p1y) * (u - t.p1x) - (t.p2x - t.p1x) * (v - t.p1y)) / 2;
    const double w1 = std::fabs((u - t.p2x) * (1 - t.p2y) - (1 - t.p2x) * (v - t.p2y)) / 2;
    const double w2 = std::fabs((u - 1) * (t.p1y - 1) - (t.p1x - 1) * (v - 1)) / 2;
    return static_cast<float>(wC * c + w1 * t.f1 + w2 * t.f2);
}

// Linear along the ray from C through (u, v) to the point Q where it meets the side P1-P2.
// At the centre itself den is 0 and the value is c; the divisions then run on a stand-in 1,
// so that no path divides by zero and the function needs no branch.
inline float alongRay(double u, double v, float c, const CentreTriangle& t) {
    const double den = (t.p2x - t.p1x) * (1 - v) - (t.p2y - t.p1y) * (1 - u);
    const bool centre = den == 0.0;
    const double d = centre ? 1.0 : den;
    const float s = static_cast<float>(((1 - t.p1x) * (1 - v) - (1 - t.p1y) * (1 - u)) / d);
    const float r =
        static_cast<float>(((t.p2x - t.p1x) * (1 - t.p1y) - (t.p2y - t.p1y) * (1 - t.p1x)) / d);
    const float e = static_cast<float>((1 - static_cast<double>(s)) * t.f1 + s * t.f2);
    const float value = static_cast<float>((e + c * (static_cast<double>(r) - 1)) / r);
    return centre ? c : value;
}

}  // namespace cell_detail

// A triangle mode from the local coordinates (u, v) and the centre value c. The map panel
// calls this with u formed once per pixel column and v once per pixel row.
inline float triangleValue(InterpolationMode mode, float u, float v, float c, float zLL, float zLR,
                           float zUL, float zUR) {
    using namespace cell_detail;
    const CentreTriangle t = centreTriangle(u, v, zLL, zLR, zUL, zUR);
    if (mode == InterpolationMode::TriangleBarycentric) {
        return barycentric(u, v, c, t);
    }
    return alongRay(u, v, c, t);
}

inline bool isTriangleMode(InterpolationMode mode) {
    return mode == InterpolationMode::TriangleBarycentric ||
           mode == InterpolationMode::TriangleBilinear;
}

// The value at (x, y) inside the cell, in the given mode. The point is inside the cell or on
// its edge.
inline float cellValue(InterpolationMode mode, float x, float y, float xl, float xr, float yb,
                       float yt, float zLL, float zLR, float zUL, float zUR) {
    using namespace cell_detail;
    if (!isTriangleMode(mode)) {
        const float top = quadEdge(x, xl, xr, zUL, zUR);
        const float bottom = quadEdge(x, xl, xr, zLL, zLR);
        return quadBlend(top, bottom, y, yb, yt);
    }
    const float u = localCoordinate(x, xl, xr);
    const float v = localCoordinate(y, yb, yt);
    return triangleValue(mode, u, v, centreValue(zLL, zLR, zUL, zUR), zLL, zLR, zUL, zUR);
}

}  // namespace isoline

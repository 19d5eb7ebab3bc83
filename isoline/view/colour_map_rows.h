#pragma once
// The loops of the colour map over one row of pixels or of a mesh row, each with the plain
// twin of its fast form where it has one, so that the tests can hold one against the other.
// On x86-64 (GCC) the loops over a row's columns are also built for AVX2 and AVX-512 and
// chosen by what the processor has, and two are written with AVX2 intrinsics: the same IEEE
// operations in the same order (no fused multiply-add), so every form gives the same bits.

#include <cstddef>

#include "platform/gdi/color.h"

namespace isoline::map_rows {

// One pixel column or row: its world coordinate, the mesh cell it falls in and its local
// coordinate in that cell. cell is the smallest index >= 1 with coordinate <= coords[cell],
// as valueAt finds it, or 0 when the coordinate lies outside the window (value 0).
struct AxisPixel {
    float world = 0.0f;
    int cell = 0;
    float local = 0.0f;
};

AxisPixel locate(float world, const float* coords, int count);

// The values of a mesh row on each column's left and right: row[cell[k] - 1], row[cell[k]].
void gatherRowPlain(std::size_t n, const int* __restrict cell, const float* __restrict row,
                    float* __restrict left, float* __restrict right);
// The same, eight columns at a time where the processor has AVX2 and the cells allow it.
void gatherRow(std::size_t n, const int* cell, const float* row, int rowLength, float* left,
               float* right);

// Each column's centre value, quad edge value, quad blend and triangle barycentric value.
void centreRow(std::size_t n, const float* zLL, const float* zLR, const float* zUL,
               const float* zUR, float* centre);
void quadEdgeRow(std::size_t n, const float* x, const float* xl, const float* xr, const float* zl,
                 const float* zr, float* edge);
void quadBlendRow(std::size_t n, const float* top, const float* bottom, float y, float yb, float yt,
                  float* value);
void barycentricRow(std::size_t n, const float* u, float v, const float* c, const float* zLL,
                    const float* zLR, const float* zUL, const float* zUR, float* value);

// The triangle bilinear mode's ray ratio of a column or a row (see colour_map_rows.cpp).
float rayRatio(float w, double numerator);
// triangleValue in the triangle bilinear mode, with r taken from the column (left and right
// triangles) or the row (top and bottom).
void triangleBilinearRow(std::size_t n, const float* u, float v, const float* zLL, const float* zLR,
                         const float* zUL, const float* zUR, const float* columnRatio,
                         float rowRatio, float* value);

// Asks for the cache lines of row[0 .. count - 1], to be read soon.
void prefetchRow(const float* row, int count);

// Colours out[k ..] with colour while value[k ..] lie within [low, high), several at a time
// (a NaN is within no interval); returns where it stopped, at a value outside or within the
// last few before n. The plain twin goes four at a time (with SSE2), the other eight where
// the processor has AVX2.
std::size_t sameColourRunPlain(const float* value, std::size_t k, std::size_t n, float low,
                               float high, gdi::ColorWord colour, gdi::ColorWord* out);
std::size_t sameColourRun(const float* value, std::size_t k, std::size_t n, float low, float high,
                          gdi::ColorWord colour, gdi::ColorWord* out);

}  // namespace isoline::map_rows

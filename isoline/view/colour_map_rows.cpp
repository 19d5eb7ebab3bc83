#include "isoline/view/colour_map_rows.h"

#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "isoline/model/cell_value.h"
#include "isoline/model/interpolation_mode.h"
#include "platform/base/vector_loops.h"

namespace isoline::map_rows {

using namespace cell_detail;

AxisPixel locate(float world, const float* coords, int count) {
    AxisPixel p;
    p.world = world;
    // Written so that NaN is outside too.
    if (!(world >= coords[0] && world <= coords[count - 1])) {
        return p;
    }
    p.cell = static_cast<int>(std::lower_bound(coords + 1, coords + count, world) - coords);
    p.local = localCoordinate(world, coords[p.cell - 1], coords[p.cell]);
    return p;
}

// The loops over a row's columns are also built for AVX2 and for AVX-512
// (FIELDVIEW_WIDE_ROW_LOOP): four or eight doubles a step instead of two; where the vector
// loops are built, the gather below is also written with AVX2 intrinsics, chosen at run time
// in the same way.

// The values of a mesh row on each column's left and right: row[cell[k] - 1], row[cell[k]].
void gatherRowPlain(std::size_t n, const int* __restrict cell, const float* __restrict row,
                    float* __restrict left, float* __restrict right) {
    for (std::size_t k = 0; k < n; ++k) {
        left[k] = row[cell[k] - 1];
        right[k] = row[cell[k]];
    }
}

#if defined(FIELDVIEW_VECTOR_LOOPS)
// Eight columns at a time whose cells lie within seven of the first one's left corner, as
// they do wherever the cells are no narrower than a pixel or so: one load of the eight values
// from that corner on and two permutations. Other columns go one by one.
__attribute__((target("avx2"))) void gatherRowAvx2(std::size_t n, const int* __restrict cell,
                                                   const float* __restrict row, int rowLength,
                                                   float* __restrict left,
                                                   float* __restrict right) {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i last = _mm256_set1_epi32(6);
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const int from = cell[k] - 1;
        const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cell + k));
        // Each column's left corner counted from row[from]: 0 .. 6 leaves its right in reach.
        const __m256i offset = _mm256_sub_epi32(cells, _mm256_set1_epi32(from + 1));
        const __m256i outOfReach = _mm256_or_si256(
            _mm256_cmpgt_epi32(offset, last), _mm256_cmpgt_epi32(_mm256_setzero_si256(), offset));
        if (from + 8 > rowLength || _mm256_movemask_epi8(outOfReach) != 0) {
            gatherRowPlain(8, cell + k, row, left + k, right + k);
            continue;
        }
        const __m256 values = _mm256_loadu_ps(row + from);
        _mm256_storeu_ps(left + k, _mm256_permutevar8x32_ps(values, offset));
        _mm256_storeu_ps(right + k,
                         _mm256_permutevar8x32_ps(values, _mm256_add_epi32(offset, one)));
    }
    gatherRowPlain(n - k, cell + k, row, left + k, right + k);
}
#endif

void gatherRow(std::size_t n, const int* cell, const float* row, [[maybe_unused]] int rowLength,
               float* left, float* right) {
#if defined(FIELDVIEW_VECTOR_LOOPS)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        gatherRowAvx2(n, cell, row, rowLength, left, right);
        return;
    }
#endif
    gatherRowPlain(n, cell, row, left, right);
}

FIELDVIEW_WIDE_ROW_LOOP void centreRow(std::size_t n, const float* zLL, const float* zLR,
                                       const float* zUL, const float* zUR, float* centre) {
    for (std::size_t k = 0; k < n; ++k) centre[k] = centreValue(zLL[k], zLR[k], zUL[k], zUR[k]);
}

FIELDVIEW_WIDE_ROW_LOOP void quadEdgeRow(std::size_t n, const float* x, const float* xl,
                                         const float* xr, const float* zl, const float* zr,
                                         float* edge) {
    for (std::size_t k = 0; k < n; ++k) edge[k] = quadEdge(x[k], xl[k], xr[k], zl[k], zr[k]);
}

FIELDVIEW_WIDE_ROW_LOOP void quadBlendRow(std::size_t n, const float* top, const float* bottom,
                                          float y, float yb, float yt, float* value) {
    for (std::size_t k = 0; k < n; ++k) value[k] = quadBlend(top[k], bottom[k], y, yb, yt);
}

FIELDVIEW_WIDE_ROW_LOOP void barycentricRow(std::size_t n, const float* u, float v, const float* c,
                                            const float* zLL, const float* zLR, const float* zUL,
                                            const float* zUR, float* value) {
    for (std::size_t k = 0; k < n; ++k) {
        value[k] = triangleValue(InterpolationMode::TriangleBarycentric, u[k], v, c[k], zLL[k],
                                 zLR[k], zUL[k], zUR[k]);
    }
}

// The triangle bilinear mode's ray ratio r = (dx (1 - P1.y) - dy (1 - P1.x)) / den, with
// (dx, dy) = P2 - P1, depends on one coordinate only. In the left triangle (P1 = (0, 2),
// P2 = (0, 0)) the numerator is 0 * -1 + 2 = 2 and den = 0 * (1 - v) + 2 (1 - u) = 2 (1 - u),
// exactly; the right triangle negates both. In the top triangle (P1 = (0, 2), P2 = (2, 2)) the
// numerator is -2 and den = 2 (1 - v); the bottom triangle negates both. So r is this float
// for w = u in the left triangle and w = v in the top one, and its negation in the triangle
// opposite. den is 0 (w = 1) only at the centre, which takes c and leaves r unused.
float rayRatio(float w, double numerator) {
    return static_cast<float>(numerator / (2 * (1 - static_cast<double>(w))));
}

// triangleValue in the triangle bilinear mode, with r taken from the column (left and right
// triangles) or the row (top and bottom); the rest as alongRay computes it.
FIELDVIEW_WIDE_ROW_LOOP void triangleBilinearRow(std::size_t n, const float* u, float v,
                                                 const float* zLL, const float* zLR,
                                                 const float* zUL, const float* zUR,
                                                 const float* columnRatio, float rowRatio,
                                                 float* value) {
    for (std::size_t k = 0; k < n; ++k) {
        const float uk = u[k];
        const CentreTriangle t = centreTriangle(uk, v, zLL[k], zLR[k], zUL[k], zUR[k]);
        const bool upper = v > uk;
        const bool sideways = upper != (static_cast<double>(uk) + v >= 2.0);
        const float r0 = sideways ? columnRatio[k] : rowRatio;
        const float r = upper ? r0 : -r0;
        const double ud = uk, vd = v;
        const double den = (t.p2x - t.p1x) * (1 - vd) - (t.p2y - t.p1y) * (1 - ud);
        const bool centre = den == 0.0;
        const double d = centre ? 1.0 : den;
        const float s = static_cast<float>(((1 - t.p1x) * (1 - vd) - (1 - t.p1y) * (1 - ud)) / d);
        const float e = static_cast<float>((1 - static_cast<double>(s)) * t.f1 + s * t.f2);
        const float ck = centreValue(zLL[k], zLR[k], zUL[k], zUR[k]);
        const float ray = static_cast<float>((e + ck * (static_cast<double>(r) - 1)) / r);
        value[k] = centre ? ck : ray;
    }
}

// Asks for the cache lines of row[0 .. count - 1], to be read soon (a hint that compilers
// without the builtin go without).
void prefetchRow([[maybe_unused]] const float* row, [[maybe_unused]] int count) {
#if defined(__GNUC__)
    constexpr int perLine = 64 / sizeof(float);
    for (int i = 0; i < count; i += perLine) __builtin_prefetch(row + i);
#endif
}

// Colours out[k ..] with colour while value[k ..] lie within [low, high), several at a time
// (a NaN is within no interval); returns where it stopped, at a value outside or within the
// last few before n.
std::size_t sameColourRunPlain(const float* value, std::size_t k, std::size_t n, float low,
                               float high, gdi::ColorWord colour, gdi::ColorWord* out) {
#if defined(__SSE2__)
    const __m128 lows = _mm_set1_ps(low);
    const __m128 highs = _mm_set1_ps(high);
    const __m128i colours4 = _mm_set1_epi32(static_cast<int>(colour));
    for (; k + 4 <= n; k += 4) {
        const __m128 v4 = _mm_loadu_ps(value + k);
        const __m128 within = _mm_and_ps(_mm_cmpnlt_ps(v4, lows), _mm_cmplt_ps(v4, highs));
        if (_mm_movemask_ps(within) != 15) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), colours4);
    }
#else
    (void)value, (void)n, (void)low, (void)high, (void)colour, (void)out;
#endif
    return k;
}

#if defined(FIELDVIEW_VECTOR_LOOPS)
__attribute__((target("avx2"))) std::size_t sameColourRunAvx2(const float* value, std::size_t k,
                                                              std::size_t n, float low, float high,
                                                              gdi::ColorWord colour,
                                                              gdi::ColorWord* out) {
    const __m256 lows = _mm256_set1_ps(low);
    const __m256 highs = _mm256_set1_ps(high);
    const __m256i colours8 = _mm256_set1_epi32(static_cast<int>(colour));
    for (; k + 8 <= n; k += 8) {
        const __m256 v8 = _mm256_loadu_ps(value + k);
        const __m256 within = _mm256_and_ps(_mm256_cmp_ps(v8, lows, _CMP_NLT_US),
                                            _mm256_cmp_ps(v8, highs, _CMP_LT_OS));
        if (_mm256_movemask_ps(within) != 255) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), colours8);
    }
    return sameColourRunPlain(value, k, n, low, high, colour, out);
}
#endif

std::size_t sameColourRun(const float* value, std::size_t k, std::size_t n, float low, float high,
                          gdi::ColorWord colour, gdi::ColorWord* out) {
#if defined(FIELDVIEW_VECTOR_LOOPS)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return sameColourRunAvx2(value, k, n, low, high, colour, out);
#endif
    return sameColourRunPlain(value, k, n, low, high, colour, out);
}

}  // namespace isoline::map_rows

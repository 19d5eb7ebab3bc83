#include "quivera/formula/rounded_functions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/vector_loops.h"
#include "quivera/formula/formula_operations.h"

namespace quivera {
namespace {

// The values are worked out this many at a time into a local array, so that out may
// overwrite the input it is computed from.
constexpr int kChunk = 64;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x - q pi/2 in three steps: q times the first part is exact for |q| < 2^20 and so is its
// difference with x, q times the second part is exact too, and the third part keeps the
// reduced angle's error far below 2^-60 of itself for every single-precision x in range.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;  // the first 33 bits
constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;  // the next 33 bits
constexpr double kPiOver2Part3 = 2.02226624879595063154e-21;  // the rest
// Adding it rounds a number below 2^51 to a whole one, which then sits in the last bits.
constexpr double kRoundingShift = 0x1.8p52;
// The largest |x| reduced here; others go to the library.
constexpr double kLargestAngle = 1e5;

constexpr double kTanPiOver8 = 0.41421356237309503;
constexpr double kPiOver4Hi = 7.85398163397448278999e-01;
constexpr double kPiOver4Lo = 3.06161699786838301793e-17;
constexpr double kPiOver2Hi = 1.57079632679489655800e+00;
constexpr double kPiOver2Lo = 6.12323399573676603587e-17;
constexpr double kPiHi = 3.1415926535897931160e+00;
constexpr double kPiLo = 1.2246467991473531772e-16;

// sin r and cos r for |r| up to a little over pi/4, within a unit or two in the last
// place: odd and even minimax polynomials.
inline double sinNearZero(double r) {
    const double z = r * r;
    const double p = 8.33333333332248946124e-03 +
                     z * (-1.98412698298579493134e-04 +
                          z * (2.75573137070700676789e-06 +
                               z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
    return r + r * z * (-1.66666666666666324348e-01 + z * p);
}

inline double cosNearZero(double r) {
    const double z = r * r;
    const double p =
        4.16666666666666019037e-02 +
        z * (-1.38888888888741095749e-03 +
             z * (2.48015872894767294178e-05 +
                  z * (-2.75573143513906633035e-07 +
                       z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    return 1.0 - (0.5 * z - z * z * p);
}

// atan u for |u| <= 7/16: u minus u^3 times a polynomial in u^2, split in even and odd
// powers of u^4.
inline double atanNearZero(double u) {
    const double z = u * u;
    const double w = z * z;
    const double even =
        z * (3.33333333333329318027e-01 +
             w * (1.42857142725034663711e-01 +
                  w * (9.09088713343650656196e-02 +
                       w * (6.66107313738753120669e-02 +
                            w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
    const double odd =
        w * (-1.99999999998764832476e-01 +
             w * (-1.11111104054623557880e-01 +
                  w * (-7.69187620504482999495e-02 +
                       w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
    return u - u * (even + odd);
}

// atan t for 0 <= t <= 1: above tan(pi/8) as pi/4 + atan((t - 1) / (t + 1)).
inline double atanUpToOne(double t) {
    const bool shift = t > kTanPiOver8;
    const double shifted = (t - 1) / (t + 1);
    const double p = atanNearZero(shift ? shifted : t);
    return shift ? kPiOver4Hi + (p + kPiOver4Lo) : p;
}

// v when every double within 2^-44 of it rounds to the same single, NaN otherwise.
inline double ifRoundsSafely(double v) {
    const double margin = std::fabs(v) * 0x1p-44;
    const double f = static_cast<float>(v);
    const bool safe =
        double{static_cast<float>(v - margin)} == f && double{static_cast<float>(v + margin)} == f;
    return safe ? v : kNaN;
}

// The loops over a chunk are also built for AVX2 (FIELDVIEW_ROW_LOOP: four doubles a step
// instead of two). Each gives NaN where the library has to decide.

// sin x with quarterTurns 0, cos x (sin(x + pi/2)) with 1.
FIELDVIEW_ROW_LOOP void sineChunk(const float* in, float* out, int n, std::uint64_t quarterTurns) {
    for (int k = 0; k < n; ++k) {
        const double x = in[k];
        const double shifted = x * kTwoOverPi + kRoundingShift;
        const double q = shifted - kRoundingShift;
        const std::uint64_t quadrant = std::bit_cast<std::uint64_t>(shifted) + quarterTurns;
        const double r = ((x - q * kPiOver2Part1) - q * kPiOver2Part2) - q * kPiOver2Part3;
        const double s = sinNearZero(r);
        const double c = cosNearZero(r);
        const double v = (quadrant & 1) != 0 ? c : s;
        const double signed_ = (quadrant & 2) != 0 ? -v : v;
        // The polynomial turns sin(-0) into +0.
        const double result = x == 0 && quarterTurns == 0 ? x : signed_;
        out[k] = static_cast<float>(std::fabs(x) <= kLargestAngle ? ifRoundsSafely(result) : kNaN);
    }
}

FIELDVIEW_ROW_LOOP void arctgChunk(const float* in, float* out, int n) {
    for (int k = 0; k < n; ++k) {
        const double x = in[k];
        const double a = std::fabs(x);
        const double inverse = 1 / a;
        const double t = a > 1 ? inverse : a;
        const double b = atanUpToOne(t);
        const double c = a > 1 ? kPiOver2Hi - (b - kPiOver2Lo) : b;
        const double v = std::copysign(c, x);
        out[k] =
            static_cast<float>(a <= std::numeric_limits<double>::max() ? ifRoundsSafely(v) : kNaN);
    }
}

// Both coordinates finite and non-zero; the axes and the origin go to the library.
FIELDVIEW_ROW_LOOP void atan2Chunk(const float* y, const float* x, float* out, int n) {
    for (int k = 0; k < n; ++k) {
        const double yv = y[k];
        const double xv = x[k];
        const double ay = std::fabs(yv);
        const double ax = std::fabs(xv);
        const bool steep = ay > ax;
        const double t = (steep ? ax : ay) / (steep ? ay : ax);
        const double b = atanUpToOne(t);
        const double c = steep ? kPiOver2Hi - (b - kPiOver2Lo) : b;
        const double d = xv < 0 ? kPiHi - (c - kPiLo) : c;
        const double v = std::copysign(d, yv);
        constexpr double kMax = std::numeric_limits<double>::max();
        const bool fast = ax > 0 && ay > 0 && ax <= kMax && ay <= kMax;
        out[k] = static_cast<float>(fast ? ifRoundsSafely(v) : kNaN);
    }
}

// out[0..n) a chunk at a time: chunk(begin, count, fast) fills fast[0..count) from the
// inputs at begin, then exact(i) settles every value the chunk left undecided. exact reads
// its inputs before out[i] is written, so out may be an input.
template <typename Chunk, typename Exact>
void inChunks(float* out, int n, Chunk chunk, Exact exact) {
    float fast[kChunk];
    for (int begin = 0; begin < n; begin += kChunk) {
        const int count = std::min(kChunk, n - begin);
        chunk(begin, count, fast);
        for (int k = 0; k < count; ++k) {
            const float v = fast[k];
            out[begin + k] = v == v ? v : exact(begin + k);
        }
    }
}

}  // namespace

void sinValues(const float* in, float* out, int n) {
    inChunks(
        out, n, [&](int begin, int count, float* fast) { sineChunk(in + begin, fast, count, 0); },
        [&](int i) { return sinValue(in[i]); });
}

void cosValues(const float* in, float* out, int n) {
    inChunks(
        out, n, [&](int begin, int count, float* fast) { sineChunk(in + begin, fast, count, 1); },
        [&](int i) { return cosValue(in[i]); });
}

void arctgValues(const float* in, float* out, int n) {
    inChunks(
        out, n, [&](int begin, int count, float* fast) { arctgChunk(in + begin, fast, count); },
        [&](int i) { return arctgValue(in[i]); });
}

void atan2Values(const float* y, const float* x, float* out, int n) {
    inChunks(
        out, n,
        [&](int begin, int count, float* fast) { atan2Chunk(y + begin, x + begin, fast, count); },
        [&](int i) { return toSingle(std::atan2(double{y[i]}, double{x[i]})); });
}

}  // namespace quivera

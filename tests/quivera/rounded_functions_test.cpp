// The array versions of sin, cos, arctg and the arc tangent of y / x must give, bit for bit,
// the single-precision rounding of the C library's double functions: at awkward values, at
// arguments whose value lies next to a halfway point between two singles, over a sweep of
// every exponent, and in place.

#include "quivera/formula/rounded_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "quivera/formula/formula_operations.h"

namespace quivera {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<float> awkwardArguments() {
    std::vector<float> values = {
        0.0f, -0.0f, 1e-45f, -1e-45f, std::numeric_limits<float>::min(), 3e38f, -3e38f, kInf, -kInf,
        kNaN, 1.0f, -1.0f, 0.41421357f, 0.41421354f, 1.5707964f, -1.5707963f, 3.1415927f, 4.712389f,
        6.2831855f, 1e5f, std::nextafter(1e5f, kInf), -1e5f, 1e6f, 355.0f,
        // values next to a halfway point between two singles
        0x1.0019p-3f, 0x1.003c8p-3f, 0x1.005c72p-3f, 0x1.00d93ap-3f, 0x1.800fd4p+1f, 0x1.8251c4p+1f,
        0x1.83995cp+1f, 0x1.84f2f6p+1f, 0x1.893dc6p+1f};
    // Every exponent, with a few mantissas each, of both signs.
    for (std::uint32_t b = 0; b < 0x80000000u; b += 0x00100003u) {
        values.push_back(std::bit_cast<float>(b));
        values.push_back(std::bit_cast<float>(b | 0x80000000u));
    }
    // The arguments of the default field: angles up to 3 pi / 2.
    for (int k = 0; k <= 4000; ++k) values.push_back(-4.8f + 0.0024f * static_cast<float>(k));
    return values;
}

struct OneArgument {
    const char* name;
    void (*values)(const float*, float*, int);
    float (*value)(float);
};

TEST(RoundedFunctions, EachValueIsTheLibrarysDoubleRoundedOnce) {
    const std::vector<float> in = awkwardArguments();
    for (const OneArgument& f :
         {OneArgument{"sin", sinValues, sinValue}, OneArgument{"cos", cosValues, cosValue},
          OneArgument{"arctg", arctgValues, arctgValue}}) {
        std::vector<float> out(in.size());
        f.values(in.data(), out.data(), static_cast<int>(in.size()));
        for (std::size_t k = 0; k < in.size(); ++k) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(out[k]),
                      std::bit_cast<std::uint32_t>(f.value(in[k])))
                << f.name << "(" << in[k] << ")";
        }
        // In place, and over lengths that end inside a chunk.
        for (int n : {0, 1, 63, 65, 130}) {
            std::vector<float> inPlace(in.begin(), in.begin() + n);
            f.values(inPlace.data(), inPlace.data(), n);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(inPlace[k]),
                          std::bit_cast<std::uint32_t>(out[k]))
                    << f.name << " in place, " << n;
            }
        }
    }
}

TEST(RoundedFunctions, ArcTangentOfYOverXMatchesTheLibraryInEveryQuadrant) {
    std::vector<float> ys;
    std::vector<float> xs;
    const std::vector<float> special = {0.0f,  -0.0f,  1e-45f, -1e-45f, 1.0f, -1.0f,
                                        3e38f, -3e38f, kInf,   -kInf,   kNaN, 0.51f};
    for (float y : special) {
        for (float x : special) {
            ys.push_back(y);
            xs.push_back(x);
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-2.0f, 2.0f);
    for (int k = 0; k < 200000; ++k) {
        if (k % 2 == 0) {
            ys.push_back(near(random));
            xs.push_back(near(random));
        } else {  // any two singles, mostly far apart in size
            ys.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
            xs.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
        }
    }
    const int n = static_cast<int>(ys.size());
    std::vector<float> out(ys.size());
    atan2Values(ys.data(), xs.data(), out.data(), n);
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(out[k]),
                  std::bit_cast<std::uint32_t>(toSingle(std::atan2(double{ys[k]}, double{xs[k]}))))
            << "atan2(" << ys[k] << ", " << xs[k] << ")";
    }
    std::vector<float> inPlace = ys;
    atan2Values(inPlace.data(), xs.data(), inPlace.data(), n);
    EXPECT_EQ(0, std::memcmp(inPlace.data(), out.data(), out.size() * sizeof(float)));
}

}  // namespace
}  // namespace quivera

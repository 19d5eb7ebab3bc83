// Every single-precision argument through sinValues, cosValues and arctgValues, each result
// compared bit for bit with the C library's double function rounded once (a few minutes on
// one core), then arc tangents of y / x at COUNT random pairs (default 10^8). Prints the
// mismatches, if any, and fails on the first ten.
//
// Usage: rounded_functions_sweep [COUNT]

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "quivera/formula/formula_operations.h"
#include "quivera/formula/rounded_functions.h"

namespace {

using namespace quivera;

// 2^16 divides 2^32 evenly, so the sweep ends exactly on the last bit pattern.
constexpr int kBatch = 1 << 16;

// Pairs a batch routine with the one-value routine whose results it has to reproduce.
struct Function {
    const char* name;
    void (*values)(const float*, float*, int);
    float (*value)(float);
};

// Takes the counter itself as the bits of the argument, so infinities, NaNs, subnormals and both
// zeros are covered in 65536 batches.
long long sweep(const Function& f) {
    std::vector<float> in(kBatch);
    std::vector<float> out(kBatch);
    long long mismatches = 0;
    // The counter needs 64 bits: a 32-bit one would wrap to 0 before reaching 2^32 and the loop
    // would not end.
    for (std::uint64_t first = 0; first < (std::uint64_t{1} << 32); first += kBatch) {
        for (int k = 0; k < kBatch; ++k)
            in[k] = std::bit_cast<float>(static_cast<std::uint32_t>(first + k));
        f.values(in.data(), out.data(), kBatch);
        for (int k = 0; k < kBatch; ++k) {
            const float expected = f.value(in[k]);
            // Bits are compared, not values: == would take -0 for +0 and would report each NaN as
            // a mismatch.
            if (std::bit_cast<std::uint32_t>(out[k]) == std::bit_cast<std::uint32_t>(expected))
                continue;
            // Only the printing stops after ten; the count goes on.
            if (++mismatches <= 10)
                std::printf("%s(%a): %a, library %a\n", f.name, in[k], out[k], expected);
        }
    }
    std::printf("%s: every single checked, %lld mismatches\n", f.name, mismatches);
    return mismatches;
}

// Works in whole batches: a count of 100000 runs two of them, 131072 pairs, and a count of 0 runs
// none.
long long randomPairs(long long count) {
    // The fixed seed gives the same pairs on each run, so a mismatch can be reproduced.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> near(-4.0f, 4.0f);
    std::vector<float> ys(kBatch);
    std::vector<float> xs(kBatch);
    std::vector<float> out(kBatch);
    long long mismatches = 0;
    for (long long done = 0; done < count; done += kBatch) {
        for (int k = 0; k < kBatch; ++k) {
            // Odd entries take any bit pattern, special values included; even ones stay within 4
            // of zero, where the quotients are ordinary.
            const bool anyBits = k % 2 == 1;
            ys[k] =
                anyBits ? std::bit_cast<float>(static_cast<std::uint32_t>(random())) : near(random);
            xs[k] =
                anyBits ? std::bit_cast<float>(static_cast<std::uint32_t>(random())) : near(random);
        }
        atan2Values(ys.data(), xs.data(), out.data(), kBatch);
        for (int k = 0; k < kBatch; ++k) {
            const float expected = toSingle(std::atan2(double{ys[k]}, double{xs[k]}));
            if (std::bit_cast<std::uint32_t>(out[k]) == std::bit_cast<std::uint32_t>(expected))
                continue;
            if (++mismatches <= 10)
                std::printf("atan2(%a, %a): %a, library %a\n", ys[k], xs[k], out[k], expected);
        }
    }
    std::printf("atan2: %lld random pairs checked, %lld mismatches\n", count, mismatches);
    return mismatches;
}

}  // namespace

int main(int argc, char** argv) {
    // atoll gives 0 for text that is not a number, which skips the random pairs but not the
    // sweeps.
    const long long pairs = argc > 1 ? std::atoll(argv[1]) : 100000000LL;
    long long mismatches = 0;
    for (const Function& f :
         {Function{"sin", sinValues, sinValue}, Function{"cos", cosValues, cosValue},
          Function{"arctg", arctgValues, arctgValue}}) {
        mismatches += sweep(f);
    }
    mismatches += randomPairs(pairs);
    return mismatches == 0 ? 0 : 1;
}

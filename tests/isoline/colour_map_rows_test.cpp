#include "isoline/view/colour_map_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

// The fast forms of the colour map's row loops against their plain twins, on the processor
// the tests run on: the same outputs to the bit.
namespace isoline::map_rows {
namespace {

// Cells mostly a pixel or more apart (the fast path), with jumps back and far ahead that send
// a group of eight to the plain loop, and rows of every length around the group size.
TEST(ColourMapRows, GatherRowMatchesItsPlainTwin) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int rowLength = 2 + static_cast<int>(random() % 40);
        const std::size_t n = random() % 35;
        std::vector<float> row(static_cast<std::size_t>(rowLength));
        for (float& v : row) v = std::uniform_real_distribution<float>(-5, 5)(random);
        std::vector<int> cell(n);
        int c = 1;
        for (int& k : cell) {
            const unsigned jump = random() % 10;
            c = jump == 0   ? 1
                : jump == 1 ? rowLength - 1
                            : std::min(c + int(jump % 3), rowLength - 1);
            k = c;
        }
        std::vector<float> left(n, -1), right(n, -1), plainLeft(n, -2), plainRight(n, -2);
        gatherRow(n, cell.data(), row.data(), rowLength, left.data(), right.data());
        gatherRowPlain(n, cell.data(), row.data(), plainLeft.data(), plainRight.data());
        EXPECT_EQ(left, plainLeft) << "trial " << trial;
        EXPECT_EQ(right, plainRight) << "trial " << trial;
    }
}

// Runs of values within [low, high) broken by values outside, NaN and the interval's ends.
TEST(ColourMapRows, SameColourRunMatchesItsPlainTwin) {
    std::mt19937 random(11);
    const float low = 1.0f;
    const float high = 2.0f;
    const float odd[] = {0.5f, 2.0f, std::nextafter(1.0f, 0.0f),
                         std::numeric_limits<float>::quiet_NaN(), 3.0f};
    for (int trial = 0; trial < 500; ++trial) {
        const std::size_t n = random() % 40;
        std::vector<float> value(n);
        for (float& v : value) {
            v = random() % 12 == 0 ? odd[random() % 5]
                                   : std::uniform_real_distribution<float>(low, high)(random);
        }
        if (n > 0 && random() % 3 == 0) value[random() % n] = low;  // the low end is within
        const std::size_t start = n == 0 ? 0 : random() % n;
        std::vector<gdi::ColorWord> out(n, 0), plainOut(n, 0);
        const std::size_t stop = sameColourRun(value.data(), start, n, low, high, 7, out.data());
        const std::size_t plainStop =
            sameColourRunPlain(value.data(), start, n, low, high, 7, plainOut.data());
        EXPECT_EQ(stop, plainStop) << "trial " << trial;
        EXPECT_EQ(out, plainOut) << "trial " << trial;
        for (std::size_t k = start; k < stop; ++k) {
            EXPECT_TRUE(value[k] >= low && value[k] < high) << "trial " << trial << " at " << k;
        }
    }
}

}  // namespace
}  // namespace isoline::map_rows

// Levels, the generated colour table and bandOf.

#include "quivera/field/levels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace quivera::test {
namespace {

using gdi::rgb;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ColorTable, GeneratedTablesLowestBandFirst) {
    // n levels separate n + 1 bands, so even without levels there is one colour.
    EXPECT_EQ(generateColorTable(0), (std::vector<gdi::ColorWord>{rgb(0, 0, 0)}));
    // Two values of red and of blue give four colours, of which three are kept, so magenta is
    // missing. Red and blue have the same sum; in such ties the colour with more red comes first,
    // then the one with more green.
    EXPECT_EQ(generateColorTable(2),
              (std::vector<gdi::ColorWord>{rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255)}));
    // Red varies slowest in the enumeration, so the first four of the eight combinations all have
    // red 0. That is why no red appears here, although it does for n = 2.
    EXPECT_EQ(generateColorTable(3),
              (std::vector<gdi::ColorWord>{rgb(0, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255),
                                           rgb(0, 255, 255)}));
    // Three reds, two greens and two blues make 12 colours, and the first 10 are kept: yellow and
    // white, the last two in the enumeration, drop out.
    EXPECT_EQ(
        generateColorTable(9),
        (std::vector<gdi::ColorWord>{rgb(0, 0, 0), rgb(127, 0, 0), rgb(255, 0, 0), rgb(0, 255, 0),
                                     rgb(0, 0, 255), rgb(127, 255, 0), rgb(127, 0, 255),
                                     rgb(255, 0, 255), rgb(0, 255, 255), rgb(127, 255, 255)}));
}

TEST(ColorTable, ChannelCountsByLevelCount) {
    struct Range {
        int first;
        int last;
        int red;
        int green;
        int blue;
    };
    // The counts grow in turn, blue, green, red, as soon as n + 1 colours would use up every
    // combination. At n = 6 seven of 2 x 2 x 2 = 8 are used; n = 7 would need all eight, so red
    // goes to 3. The ranges join without gaps from 0 to 99.
    const Range ranges[] = {{0, 0, 2, 1, 1},   {1, 2, 2, 1, 2},   {3, 6, 2, 2, 2},
                            {7, 10, 3, 2, 2},  {11, 16, 3, 2, 3}, {17, 25, 3, 3, 3},
                            {26, 34, 4, 3, 3}, {35, 46, 4, 3, 4}, {47, 62, 4, 4, 4},
                            {63, 78, 5, 4, 4}, {79, 98, 5, 4, 5}, {99, 99, 5, 5, 5}};
    for (const Range& r : ranges) {
        for (int n = r.first; n <= r.last; ++n) {
            const ChannelCounts c = channelCountsFor(n);
            EXPECT_EQ(c.red, r.red) << "n = " << n;
            EXPECT_EQ(c.green, r.green) << "n = " << n;
            EXPECT_EQ(c.blue, r.blue) << "n = " << n;
        }
    }
}

// Every table has n+1 distinct colours, darkest first, with the channel values of its
// counts (0, 127, 255 for three values; 0, 85, 170, 255 for four; ...).
TEST(ColorTable, EveryTableIsDistinctAndSortedBySum) {
    for (int n = 0; n <= 99; ++n) {
        const std::vector<gdi::ColorWord> table = generateColorTable(n);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(n + 1));
        // A set drops duplicates, so equal sizes mean that no two bands share a colour.
        EXPECT_EQ(std::set<gdi::ColorWord>(table.begin(), table.end()).size(), table.size())
            << "n = " << n;
        for (std::size_t k = 0; k + 1 < table.size(); ++k) {
            const auto sum = [](gdi::ColorWord c) {
                return gdi::redOf(c) + gdi::greenOf(c) + gdi::blueOf(c);
            };
            // Equal sums are allowed, as with pure red and pure blue, so the order is not strict.
            EXPECT_LE(sum(table[k]), sum(table[k + 1])) << "n = " << n;
        }
    }
    // n = 99 uses 100 of the 125 colours of five values each way: red, outermost in
    // the enumeration, never reaches its fifth value.
    std::set<int> reds;
    std::set<int> blues;
    for (const gdi::ColorWord c : generateColorTable(99)) {
        reds.insert(gdi::redOf(c));
        blues.insert(gdi::blueOf(c));
    }
    // Each red value brings 5 x 5 = 25 colours, so 100 colours need just four reds. The steps are
    // quarters of 255 rounded down: 63.75 gives 63 and 191.25 gives 191.
    EXPECT_EQ(reds, (std::set<int>{0, 63, 127, 191}));
    EXPECT_EQ(blues, (std::set<int>{0, 63, 127, 191, 255}));
    std::set<int> greens;
    // n = 35 has channel counts 4, 3 and 4, so green is the channel with three values.
    for (const gdi::ColorWord c : generateColorTable(35)) greens.insert(gdi::greenOf(c));
    EXPECT_EQ(greens, (std::set<int>{0, 127, 255}));
}

// A field holding only a magnitude range, with its levels and colour table.
struct RangeField {
    VectorField f;
    RangeField(float low, float high, int levelCount) {
        f.minMagnitude = low;
        f.maxMagnitude = high;
        f.levelCount = static_cast<std::int16_t>(levelCount);
        // This must come last, since it reads the range and the count set above. Passing true also
        // builds the colour table.
        updateLevels(f, true);
    }
};

TEST(Levels, EqualBandsBetweenTheEnds) {
    const RangeField range(1.0f, 2.0f, 3);
    const VectorField& f = range.f;
    // Three levels cut the range into four bands of 0.25. These values are exact in binary, so
    // they can be compared for equality.
    EXPECT_EQ(f.levels, (std::vector<float>{1.25f, 1.5f, 1.75f}));
    EXPECT_EQ(f.colors.size(), 4u);
}

// Each level is computed in double and rounded once; in single precision throughout
// this one would come out one unit lower.
TEST(Levels, ComputedInDoubleAndRoundedOnce) {
    const RangeField range(0.000369999994f, 0.0116699999f, 9);
    const VectorField& f = range.f;
    EXPECT_EQ(f.levels[8], 0.0105400002f);
}

TEST(Levels, RecomputingWithoutNewColoursKeepsTheTable) {
    RangeField range(0.0f, 1.0f, 2);
    VectorField& f = range.f;
    // No generated table holds these grays, so a rebuilt table would be noticed. There are three
    // of them because two levels make three bands.
    f.colors = {rgb(1, 1, 1), rgb(2, 2, 2), rgb(3, 3, 3)};
    f.maxMagnitude = 3.0f;
    updateLevels(f, false);
    EXPECT_EQ(f.levels, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(f.colors, (std::vector<gdi::ColorWord>{rgb(1, 1, 1), rgb(2, 2, 2), rgb(3, 3, 3)}));
}

TEST(Levels, NoLevelsOneBlackBandAndBandZeroForEverything) {
    const RangeField range(0.0f, 1.0f, 0);
    const VectorField& f = range.f;
    EXPECT_TRUE(f.levels.empty());
    EXPECT_EQ(f.colors, (std::vector<gdi::ColorWord>{rgb(0, 0, 0)}));
    // With one colour in the table, any index but 0 would point outside it, even for magnitudes
    // above the maximum.
    for (const float m : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, kInf, kNaN})
        EXPECT_EQ(bandOf(f, m), 0) << m;
}

TEST(BandOf, BandsFromTheMinimumToTheMaximum) {
    // Bands are 0.2 wide: 0.5 / 0.2 = 2.5 gives band 2. The maximum gives 5, one past the last of
    // the five colours, and is held at 4. 7 gives 35, which still fits an integer and is held at 4
    // too, unlike the huge quotients below.
    const RangeField range(0.0f, 1.0f, 4);
    const VectorField& f = range.f;  // levels 0.2 0.4 0.6 0.8
    EXPECT_EQ(bandOf(f, 0.0f), 0);
    EXPECT_EQ(bandOf(f, 0.19f), 0);
    EXPECT_EQ(bandOf(f, 0.21f), 1);
    EXPECT_EQ(bandOf(f, 0.5f), 2);
    EXPECT_EQ(bandOf(f, 0.99f), 4);
    EXPECT_EQ(bandOf(f, 1.0f), 4) << "the maximum falls in the top band";
    EXPECT_EQ(bandOf(f, 7.0f), 4);
    EXPECT_EQ(bandOf(f, -3.0f), 0);
    EXPECT_EQ(bandOf(f, kNaN), 0);
    EXPECT_EQ(bandOf(f, kInf), 0) << "an infinite quotient counts as the most negative integer";
    EXPECT_EQ(bandOf(f, -kInf), 0);
    EXPECT_EQ(bandOf(f, 3e38f), 0) << "a quotient beyond the 32-bit range too";
}

TEST(BandOf, EmptyOrInfiniteRangeGivesBandZero) {
    for (const float m : {0.0f, 0.5f, 1.0f}) {
        // With equal ends the width is zero, so the quotient is 0/0 at 0.5 and infinite on either
        // side. The temporary field lives until the end of the statement, so passing its member is
        // fine.
        EXPECT_EQ(bandOf(RangeField(0.5f, 0.5f, 9).f, m), 0);
        EXPECT_EQ(bandOf(RangeField(0.0f, kInf, 9).f, m), 0);
        EXPECT_EQ(bandOf(RangeField(kNaN, 1.0f, 9).f, m), 0);
    }
}

// The quotient is formed in double before the floor; in single precision it would
// round up to the next band.
TEST(BandOf, QuotientFormedInDouble) {
    const RangeField range(0.00520000001f, 0.708840013f, 5);
    const VectorField& f = range.f;
    // Six bands of about 0.1172733 start at 0.0052, so the first boundary is near 0.1224733 and
    // the second near 0.2397467. Both magnitudes lie just below a boundary.
    EXPECT_EQ(bandOf(f, 0.122473329f), 0);
    EXPECT_EQ(bandOf(f, 0.23974666f), 1);
}

}  // namespace
}  // namespace quivera::test

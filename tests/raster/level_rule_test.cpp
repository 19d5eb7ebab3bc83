// The one level rule of the scalar programs for rasters: round levels, an interval, a list.

#include "platform/raster/level_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace raster {
namespace {

TEST(LevelRule, RoundLevelsAreMultiplesOfARoundStepNearTheCountAsked) {
    const struct {
        double low, high;
        int count;
        std::vector<double> values;
        double step;
        int decimals;
    } cases[] = {
        {0, 1000, 10, {100, 200, 300, 400, 500, 600, 700, 800, 900}, 100, 0},
        {0, 40, 10, {5, 10, 15, 20, 25, 30, 35}, 5, 0},
        {1, 6, 5, {2, 3, 4, 5}, 1, 0},
        // A DEM's range: 8 levels by 100 (17 by 50 and 4 by 200 lie farther from 10).
        {221.3, 1061.9, 10, {300, 400, 500, 600, 700, 800, 900, 1000}, 100, 0},
        {0, 1, 4, {0.2, 0.4, 0.6, 0.8}, 0.2, 1},
        {0, 1, 3, {0.25, 0.5, 0.75}, 0.25, 2},
        {0, 10, 3, {2.5, 5, 7.5}, 2.5, 1},
        // Negative and across zero.
        {-37, -3, 4, {-30, -20, -10}, 10, 0},
        {-1, 1, 4, {-0.5, 0, 0.5}, 0.5, 1},
        // Tiny and huge ranges.
        {0, 1e-5, 5, {2e-6, 4e-6, 6e-6, 8e-6}, 2e-6, 6},
        {1e20, 2e20, 2, {1.5e20}, 5e19, 0},
        // One level asked for.
        {0, 9, 1, {5}, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const Levels got = roundLevels(c.low, c.high, c.count);
        ASSERT_EQ(got.values.size(), c.values.size());
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            EXPECT_DOUBLE_EQ(got.values[k], c.values[k]) << k;
            EXPECT_GT(got.values[k], c.low);
            EXPECT_LT(got.values[k], c.high);
        }
        EXPECT_DOUBLE_EQ(got.step, c.step);
        EXPECT_EQ(got.decimals, c.decimals);
    }
}

TEST(LevelRule, TheValuesOfRoundLevelsAreTheRoundNumbersThemselves) {
    // 0.1 x 3 is 0.30000000000000004 in doubles; the level is 0.3, as its label says.
    const Levels got = roundLevels(0, 1, 10);
    ASSERT_EQ(got.values.size(), 9u);
    EXPECT_EQ(got.values[2], 0.3);
    EXPECT_EQ(got.values[6], 0.7);
}

TEST(LevelRule, IndexLinesFallOnMultiplesOfFiveSteps) {
    std::string why;
    LevelRule rule;
    const Levels got = levelsFor(rule, 221.3, 1061.9, why);
    // 300 ... 1000 by 100: the index lines on 500 and 1000.
    EXPECT_EQ(got.index, (std::vector<bool>{false, false, true, false, false, false, false, true}));
    rule.indexEvery = 2;
    EXPECT_EQ(levelsFor(rule, 221.3, 1061.9, why).index,
              (std::vector<bool>{false, true, false, true, false, true, false, true}));
    // Negative multiples too: -500 is an index line.
    EXPECT_EQ(roundLevels(-600, -350, 4).values, (std::vector<double>{-550, -500, -450, -400}));
    EXPECT_EQ(roundLevels(-600, -350, 4).index, (std::vector<bool>{false, true, false, false}));
}

TEST(LevelRule, AnIntervalGivesEveryOffsetPlusAMultipleInTheRangeEndsIncluded) {
    const struct {
        double interval, offset, low, high;
        std::vector<double> values;
        std::vector<bool> index;
        int decimals;
    } cases[] = {
        {100,
         0,
         221.3,
         1061.9,
         {300, 400, 500, 600, 700, 800, 900, 1000},
         {false, false, true, false, false, false, false, true},
         0},
        {100, 50, 221.3, 600, {250, 350, 450, 550}, {false, false, false, true}, 0},
        {10, 0, 0, 30, {0, 10, 20, 30}, {true, false, false, false}, 0},
        {0.5, 0.25, -1, 1, {-0.75, -0.25, 0.25, 0.75}, {false, false, true, false}, 2},
        // A range narrower than the interval's step around a level.
        {100, 0, 290, 310, {300}, {false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " + " + std::to_string(c.offset));
        LevelRule rule;
        rule.interval = c.interval;
        rule.offset = c.offset;
        std::string why;
        const Levels got = levelsFor(rule, c.low, c.high, why);
        EXPECT_EQ(why, "");
        EXPECT_EQ(got.values, c.values);
        EXPECT_EQ(got.index, c.index);
        EXPECT_EQ(got.step, c.interval);
        EXPECT_EQ(got.decimals, c.decimals);
    }
}

TEST(LevelRule, AListKeepsItsValuesInTheRangeSortedOnceEach) {
    LevelRule rule;
    rule.list = {500, 100, 2000, 250, 100, -5};
    std::string why;
    const Levels got = levelsFor(rule, 0, 1000, why);
    EXPECT_EQ(got.values, (std::vector<double>{100, 250, 500}));
    EXPECT_EQ(got.index, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(got.step, 0);
    EXPECT_EQ(got.decimals, 0);
    rule.list = {0.5, 0.125};
    EXPECT_EQ(levelsFor(rule, 0, 1, why).decimals, 3);
}

TEST(LevelRule, AFixedRangeWiderOrNarrowerThanTheDataSpreadsTheLevelsOverIt) {
    // The rule sees the range only: --range 0,60 over data of 12 to 31.
    EXPECT_EQ(roundLevels(0, 60, 10).values,
              (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));
    EXPECT_EQ(roundLevels(20, 25, 10).values,
              (std::vector<double>{20.5, 21, 21.5, 22, 22.5, 23, 23.5, 24, 24.5}));
}

TEST(LevelRule, AConstantRangeHasItsValueAsItsOneLevel) {
    const Levels got = roundLevels(7, 7, 10);
    EXPECT_EQ(got.values, (std::vector<double>{7}));
    EXPECT_EQ(got.step, 0);
    EXPECT_FALSE(got.decimals);
}

TEST(LevelRule, RulesThatGiveNoLevelOrTooManySaySo) {
    std::string why;
    LevelRule rule;
    rule.interval = 100;
    EXPECT_TRUE(levelsFor(rule, 10, 90, why).values.empty());
    EXPECT_EQ(why, "no level of --interval 100 lies in 10 to 90");
    rule.interval = 1e-9;
    EXPECT_TRUE(levelsFor(rule, 0, 1000, why).values.empty());
    EXPECT_EQ(why, "--interval 1e-09 gives more than 10000 levels in 0 to 1000");
    rule = LevelRule{};
    rule.list = {5000};
    EXPECT_TRUE(levelsFor(rule, 0, 1000, why).values.empty());
    EXPECT_EQ(why, "no level of --levels-list lies in 0 to 1000");
}

TEST(LevelRule, OptionValuesAreCheckedAsTheyAreRead) {
    double d = 3;
    EXPECT_EQ(readInterval("25", d), "");
    EXPECT_EQ(d, 25);
    for (const char* bad : {"0", "-5", "x", "inf", ""}) {
        d = 3;
        EXPECT_EQ(readInterval(bad, d), "a number above 0") << bad;
        EXPECT_EQ(d, 3);
    }
    EXPECT_EQ(readOffset("-12.5", d), "");
    EXPECT_EQ(d, -12.5);
    EXPECT_EQ(readOffset("nan", d), "a number");
    std::vector<double> list;
    EXPECT_EQ(readLevelList("1,2.5,-3", list), "");
    EXPECT_EQ(list, (std::vector<double>{1, 2.5, -3}));
    for (const char* bad : {"1,,2", "1,x", "", "1,"}) {
        EXPECT_NE(readLevelList(bad, list), "") << bad;
    }
    EXPECT_EQ(list, (std::vector<double>{1, 2.5, -3}));
    int k = 0;
    EXPECT_EQ(readIndexEvery("4", k), "");
    EXPECT_EQ(k, 4);
    EXPECT_EQ(readIndexEvery("0", k), "a whole number from 1 to 10000");
    EXPECT_EQ(readIndexEvery("2.5", k), "a whole number from 1 to 10000");
}

TEST(LevelRule, TheDialogsTextsReadBackAndAWrongFieldIsNamed) {
    LevelSettings settings;
    settings.rule.interval = 2.5;
    settings.rule.offset = -0.5;
    settings.rule.indexEvery = 4;
    settings.range = ValueRange{0, 1e6};
    const LevelTexts texts = levelTextsOf(settings);
    EXPECT_EQ(texts.count, "10");
    EXPECT_EQ(texts.interval, "2.5");
    EXPECT_EQ(texts.offset, "-0.5");
    EXPECT_EQ(texts.list, "");
    EXPECT_EQ(texts.indexEvery, "4");
    EXPECT_EQ(texts.range, "0,1e+06");
    LevelSettings back;
    EXPECT_EQ(readLevelTexts(texts, back), "");
    EXPECT_EQ(back, settings);
    LevelTexts listed{" 12 ", "", "", "1,2.5", "", ""};
    EXPECT_EQ(readLevelTexts(listed, back), "");
    EXPECT_EQ(back.rule.count, 12);
    EXPECT_EQ(back.rule.list, (std::vector<double>{1, 2.5}));
    EXPECT_FALSE(back.rule.interval);
    EXPECT_FALSE(back.range);

    const struct {
        LevelTexts texts;
        const char* message;
    } wrong[] = {
        {{"0", "", "", "", "", ""}, "Levels: '0' is not a whole number from 1 to 10000"},
        {{"10", "-1", "", "", "", ""}, "Interval: '-1' is not a number above 0"},
        {{"10", "", "3", "", "", ""}, "Offset: an offset needs an interval"},
        {{"10", "5", "y", "", "", ""}, "Offset: 'y' is not a number"},
        {{"10", "5", "", "1,2", "", ""}, "List: give an interval or a list, not both"},
        {{"10", "", "", "1;2", "", ""}, "List: '1;2' is not numbers separated by commas (A,B,C)"},
        {{"10", "", "", "", "0", ""},
         "Index line every: '0' is not a whole number from 1 to 10000"},
        {{"10", "", "", "", "", "5,1"},
         "Range: '5,1' is not LO,HI: two finite numbers, LO below HI"},
    };
    for (const auto& c : wrong) {
        LevelSettings kept = settings;
        EXPECT_EQ(readLevelTexts(c.texts, kept), c.message);
        EXPECT_EQ(kept, settings);
    }
}

}  // namespace
}  // namespace raster

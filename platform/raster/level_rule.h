#pragma once
// The levels a scalar program draws for a raster, the same in every program:
//   - round levels (the default): the multiples of a step of 1, 2, 2.5 or 5 x 10^k that lie
//     strictly inside the range, the step chosen so that their number is nearest to the
//     count asked for (the larger step on a tie);
//   - an interval D with an offset O (--interval D --offset O): every O + k D in the range,
//     its ends included, as gdal_contour -i D -off O gives them;
//   - a list (--levels-list A,B,C): the values given that lie in the range, ascending, each once.
// Index lines (drawn thicker, the labelled ones) fall on the multiples of indexEvery steps when
// the levels are round or an interval (from the offset), and on every indexEvery-th level from
// the lowest for a list.
// A range of one value (a constant raster) gets that value as its one level.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/value_range.h"

namespace raster {

inline constexpr int kDefaultLevelCount = 10;
inline constexpr int kDefaultIndexEvery = 5;
// The most levels any rule may give.
inline constexpr int kMaxLevelCount = 10000;

struct LevelRule {
    int count = kDefaultLevelCount;       // --levels N: about N round levels
    std::optional<double> interval;       // --interval D (above 0)
    double offset = 0;                    // --offset O, with an interval
    std::vector<double> list;             // --levels-list A,B,C; empty: not given
    int indexEvery = kDefaultIndexEvery;  // --index-every K (1 or more)
    bool operator==(const LevelRule&) const = default;
};

struct Levels {
    std::vector<double> values;  // ascending
    std::vector<bool> index;     // one per value: an index line
    double step = 0;             // the round step or the interval; 0 for a list or one value
    // The decimals ("%.Nf") the step needs, 0 for a step of 1 or more (300, 2.5, 0.05);
    // nothing for a list or one value (the program's own format).
    std::optional<int> decimals;
};

// The levels of rule over [low, high] (finite, low <= high). Empty values with why set
// when the rule gives none in the range or more than kMaxLevelCount.
Levels levelsFor(const LevelRule& rule, double low, double high, std::string& why);

// Round levels alone: about count (1 or more) multiples of a round step strictly inside
// (low, high).
Levels roundLevels(double low, double high, int count);

// The option values, each checked: "" with the value set, or what was expected.
// --interval D: a finite number above 0.
std::string readInterval(std::string_view text, double& interval);
// --offset O: a finite number.
std::string readOffset(std::string_view text, double& offset);
// --levels-list A,B,C: finite numbers separated by commas, at most kMaxLevelCount.
std::string readLevelList(std::string_view text, std::vector<double>& list);
// --index-every K: a whole number from 1 to kMaxLevelCount.
std::string readIndexEvery(std::string_view text, int& every);

// What the Levels dialog sets: the rule and the range (--range; absent: the values' own).
struct LevelSettings {
    LevelRule rule;
    std::optional<ValueRange> range;
    bool operator==(const LevelSettings&) const = default;
};

// The dialog's fields as typed; an empty interval, list or range is not given.
struct LevelTexts {
    std::string count;       // "Levels (about)": --levels N
    std::string interval;    // "Interval": --interval D
    std::string offset;      // "Offset": --offset O
    std::string list;        // "List": --levels-list A,B,C
    std::string indexEvery;  // "Index line every": --index-every K
    std::string range;       // "Range": --range LO,HI
};

// The texts that show settings (numbers in their shortest exact form).
LevelTexts levelTextsOf(const LevelSettings& settings);
// Reads the texts: "" with settings set, or the message naming the first wrong field
// ("Interval: 'x' is not a number above 0"), settings unchanged.
std::string readLevelTexts(const LevelTexts& texts, LevelSettings& settings);

}  // namespace raster

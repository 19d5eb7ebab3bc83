/*
 * Works out the isoline values for a range, with the index lines among them and the decimals
 * needed to write them, and turns the rule behind them into texts and back. levelsFor prefers a
 * list to an interval, and an interval to a count of round levels. The readers return an empty
 * string on success and otherwise a message or what was expected, while the level functions report
 * through why. levelTextsOf and readLevelTexts are counterparts: what one leaves blank, the other
 * takes as not given.
 */
#include "platform/raster/level_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/c_number.h"

namespace raster {
namespace {

// Multiples k of a step beyond this lose whole numbers in a double.
constexpr double kExactMultiples = 4503599627370496.0;  // 2^52

// The multiple k of m x 10^e, rounded once: k x m is exact, and so is 10^|e| up to 22.
double multiple(double k, double m, int e) {
    // Dividing for a negative e matters because 0.1 has no exact double: 3 / 10 gives the double
    // nearest 0.3, while 3 * 0.1 gives 0.30000000000000004.
    return e >= 0 ? k * m * std::pow(10.0, e) : k * m / std::pow(10.0, -e);
}

// The fewest decimals (up to 10) with which "%.Nf" writes x back exactly; nothing when none
// does (a float's 0.45 is 0.449999988079071 in a double).
std::optional<int> decimalsOf(double x) {
    // 0.25 does not survive with 0 or 1 decimals, so the result is 2.
    for (int n = 0; n <= 10; ++n) {
        double back = 0;
        if (base::parseReal(base::formatFixed(x, n), back) && back == x) return n;
    }
    return std::nullopt;
}

bool isMultipleOf(long long k, int every) {
    // In C++ the remainder takes the sign of k: -7 % 5 is -2, and adding 5 brings it to 3. every
    // must be above 0.
    return ((k % every) + every) % every == 0;
}

std::string rangeText(double low, double high) {
    return base::formatShortest(low) + " to " + base::formatShortest(high);
}

// The old even spread: count values strictly inside, for ranges too narrow for round steps.
Levels evenLevels(double low, double high, int count, int indexEvery) {
    Levels out;
    for (int k = 0; k < count; ++k) {
        // Dividing by count + 1 keeps both ends out: 4 levels between 0 and 1 are 0.2, 0.4, 0.6
        // and 0.8. Index lines go by position here, as there is no round multiple to go by.
        out.values.push_back((high - low) * (k + 1) / (count + 1) + low);
        out.index.push_back(k % indexEvery == 0);
    }
    return out;
}

// Tries steps of 1, 2, 2.5 and 5 times a power of ten and keeps the one whose number of levels
// comes nearest to count. For 0 to 100 and count 10, step 10 gives the 9 levels 10 to 90 and step
// 5 gives 19, so step 10 wins.
Levels roundLevelsEvery(double low, double high, int count, int indexEvery) {
    // Written this way round so that a NaN end also lands here; the single level is low itself.
    if (!(high > low)) {
        Levels one;
        one.values = {low};
        one.index = {true};
        return one;
    }
    count = std::max(1, count);
    const int e0 = static_cast<int>(std::floor(std::log10((high - low) / count)));
    const double mantissas[] = {1, 2, 2.5, 5};
    struct Choice {
        double m = 0;
        int e = 0;
        long long first = 0;
        long long n = 0;
    };
    std::optional<Choice> best;
    // One power of ten on either side of the estimate, since the number of levels strictly inside
    // can differ from the plain quotient.
    for (int e = e0 - 1; e <= e0 + 1; ++e) {
        for (const double m : mantissas) {
            const double step = multiple(1, m, e);
            if (!(step > 0) || !std::isfinite(step)) continue;
            // Levels on low or high themselves are left out. The quotient is rounded and can be
            // off by one, so the loops below compare the levels as they will be written and shift
            // lo and hi until they match.
            double lo = std::floor(low / step) + 1;
            double hi = std::ceil(high / step) - 1;
            // Must come before those loops: for large enough doubles, adding 1 changes nothing and
            // a loop would not end.
            if (std::abs(lo) > kExactMultiples || std::abs(hi) > kExactMultiples) continue;
            while (multiple(lo, m, e) <= low) ++lo;
            while (multiple(lo - 1, m, e) > low) --lo;
            while (multiple(hi, m, e) >= high) --hi;
            while (multiple(hi + 1, m, e) < high) ++hi;
            const long long n = static_cast<long long>(hi - lo + 1);
            if (n < 1 || n > kMaxLevelCount) continue;
            const Choice c{m, e, static_cast<long long>(lo), n};
            // Nearest to count; on a tie the larger step (the fewer levels).
            if (!best || std::llabs(c.n - count) < std::llabs(best->n - count) ||
                (std::llabs(c.n - count) == std::llabs(best->n - count) && c.n < best->n)) {
                best = c;
            }
        }
    }
    // Reached when each step was turned down, as for a range that is tiny beside its own values.
    if (!best) return evenLevels(low, high, count, indexEvery);
    Levels out;
    for (long long i = 0; i < best->n; ++i) {
        const long long k = best->first + i;
        out.values.push_back(multiple(static_cast<double>(k), best->m, best->e));
        // Goes by the multiple and not by the position, so a level keeps its weight when the range
        // moves: with step 10 and every fifth, 0, 50 and 100 are index lines.
        out.index.push_back(isMultipleOf(k, indexEvery));
    }
    out.step = multiple(1, best->m, best->e);
    // 2.5 has a decimal of its own: 2.5 x 10^-1 = 0.25 needs 1 + 1 = 2, 5 x 10^-2 needs 2, and 10
    // needs none.
    out.decimals = std::min(17, std::max(0, (best->m == 2.5 ? 1 : 0) - best->e));
    return out;
}

// Levels are offset + k * interval with both ends of the range included, unlike the round levels.
// Interval 10 and offset 5 in 0 to 30 give k from 0 to 2, so 5, 15 and 25. The rule must have its
// interval set.
Levels intervalLevels(const LevelRule& rule, double low, double high, std::string& why) {
    const double d = *rule.interval;
    const double o = rule.offset;
    double lo = std::ceil((low - o) / d);
    double hi = std::floor((high - o) / d);
    // Checked before the loops and the pushes, so that a tiny interval cannot ask for a huge list;
    // a quotient that overflows shows up as not finite.
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo + 1 > kMaxLevelCount) {
        why = "--interval " + base::formatShortest(d) + " gives more than " +
              std::to_string(kMaxLevelCount) + " levels in " + rangeText(low, high);
        return {};
    }
    while (o + lo * d < low) ++lo;
    while (o + (lo - 1) * d >= low) --lo;
    while (o + hi * d > high) --hi;
    while (o + (hi + 1) * d <= high) ++hi;
    Levels out;
    for (double k = lo; k <= hi; ++k) {
        out.values.push_back(o + k * d);
        // k = 0 is the level at the offset, so the index lines are counted from there.
        out.index.push_back(isMultipleOf(static_cast<long long>(k), rule.indexEvery));
    }
    if (out.values.empty()) {
        why = "no level of --interval " + base::formatShortest(d) + " lies in " +
              rangeText(low, high);
        return {};
    }
    out.step = d;
    const std::optional<int> dd = decimalsOf(d);
    const std::optional<int> od = decimalsOf(o);
    // A sum of the two needs the longer of both: interval 0.5 and offset 0.25 need 2 decimals. If
    // either has no exact short form, decimals is left as it was.
    if (dd && od) out.decimals = std::max(*dd, *od);
    return out;
}

Levels listLevels(const LevelRule& rule, double low, double high, std::string& why) {
    std::vector<double> values = rule.list;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    Levels out;
    std::optional<int> decimals = 0;
    for (const double v : values) {
        if (v < low || v > high) continue;
        // Counted among the levels kept, before this one is added, so the lowest value inside the
        // range is an index line whatever was listed below it.
        out.index.push_back(out.values.size() % rule.indexEvery == 0);
        out.values.push_back(v);
        const std::optional<int> d = decimalsOf(v);
        // One value without an exact short form clears decimals for good, as later values cannot
        // set it again.
        decimals = d && decimals ? std::optional<int>(std::max(*d, *decimals)) : std::nullopt;
    }
    if (out.values.empty()) {
        why = "no level of --levels-list lies in " + rangeText(low, high);
        return {};
    }
    out.decimals = decimals;
    return out;
}

}  // namespace

Levels roundLevels(double low, double high, int count) {
    return roundLevelsEvery(low, high, count, kDefaultIndexEvery);
}

Levels levelsFor(const LevelRule& rule, double low, double high, std::string& why) {
    why.clear();
    if (!rule.list.empty()) return listLevels(rule, low, high, why);
    if (rule.interval) return intervalLevels(rule, low, high, why);
    return roundLevelsEvery(low, high, rule.count, std::max(1, rule.indexEvery));
}

std::string readInterval(std::string_view text, double& interval) {
    double v = 0;
    // !(v > 0) turns down zero, negative numbers and NaN; interval is not touched on failure.
    if (!base::parseReal(text, v) || !std::isfinite(v) || !(v > 0)) return "a number above 0";
    interval = v;
    return {};
}

std::string readOffset(std::string_view text, double& offset) {
    double v = 0;
    if (!base::parseReal(text, v) || !std::isfinite(v)) return "a number";
    offset = v;
    return {};
}

std::string readLevelList(std::string_view text, std::vector<double>& list) {
    const char* expected = "numbers separated by commas (A,B,C), at most 10000";
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        double v = 0;
        if (!base::parseReal(piece, v) || !std::isfinite(v)) return expected;
        values.push_back(v);
        // Tested inside the loop, so that an overlong text is given up early instead of being read
        // to its end.
        if (values.size() > static_cast<std::size_t>(kMaxLevelCount)) return expected;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Handed over after the last piece has been read, so a bad piece leaves the caller's list as
    // it was.
    list = std::move(values);
    return {};
}

std::string readIndexEvery(std::string_view text, int& every) {
    long v = 0;
    if (!base::parseInteger(text, v) || v < 1 || v > kMaxLevelCount)
        return "a whole number from 1 to 10000";
    every = static_cast<int>(v);
    return {};
}

LevelTexts levelTextsOf(const LevelSettings& settings) {
    const LevelRule& r = settings.rule;
    LevelTexts t;
    t.count = std::to_string(r.count);
    // The offset is written only beside an interval, because readLevelTexts refuses a nonzero
    // offset without one.
    if (r.interval) {
        t.interval = base::formatShortest(*r.interval);
        t.offset = base::formatShortest(r.offset);
    }
    for (std::size_t k = 0; k < r.list.size(); ++k) {
        if (k > 0) t.list.push_back(',');
        t.list.append(base::formatShortest(r.list[k]));
    }
    t.indexEvery = std::to_string(r.indexEvery);
    if (settings.range) {
        t.range = base::formatShortest(settings.range->low) + "," +
                  base::formatShortest(settings.range->high);
    }
    return t;
}

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of nothing but spaces and tabs becomes empty, which readLevelTexts takes as a field
    // left blank.
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string fieldError(const char* field, const std::string& text, const std::string& expected) {
    return std::string(field) + ": '" + text + "' is not " + expected;
}

}  // namespace

// Reads into a fresh LevelSettings and copies it out at the end, so an error in any field leaves
// the caller's settings as they were.
std::string readLevelTexts(const LevelTexts& texts, LevelSettings& settings) {
    LevelSettings read;
    const std::string count = trimmed(texts.count);
    long n = 0;
    // Unlike the other fields the count may not be blank, even when a list or an interval will be
    // used in its place.
    if (!base::parseInteger(count, n) || n < 1 || n > kMaxLevelCount)
        return fieldError("Levels", count, "a whole number from 1 to 10000");
    read.rule.count = static_cast<int>(n);
    const std::string interval = trimmed(texts.interval);
    const std::string offset = trimmed(texts.offset);
    if (!interval.empty()) {
        double d = 0;
        if (!readInterval(interval, d).empty())
            return fieldError("Interval", interval, "a number above 0");
        read.rule.interval = d;
    }
    if (!offset.empty()) {
        if (!readOffset(offset, read.rule.offset).empty())
            return fieldError("Offset", offset, "a number");
        // An offset of 0 changes nothing and is let through without an interval.
        if (!read.rule.interval && read.rule.offset != 0)
            return "Offset: an offset needs an interval";
    }
    const std::string list = trimmed(texts.list);
    if (!list.empty()) {
        if (!readLevelList(list, read.rule.list).empty())
            return fieldError("List", list, "numbers separated by commas (A,B,C)");
        if (read.rule.interval) return "List: give an interval or a list, not both";
    }
    const std::string every = trimmed(texts.indexEvery);
    // Left blank, the field keeps the default of a new LevelSettings.
    if (!every.empty() && !readIndexEvery(every, read.rule.indexEvery).empty())
        return fieldError("Index line every", every, "a whole number from 1 to 10000");
    const std::string range = trimmed(texts.range);
    if (!range.empty()) {
        read.range = parseValueRange(range);
        if (!read.range) return fieldError("Range", range, kValueRangeExpected);
    }
    // Replaces the settings as a whole: a blank field goes back to its default and does not keep
    // an earlier value.
    settings = read;
    return {};
}

}  // namespace raster

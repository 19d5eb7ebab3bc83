/*
 * Numbers become text in two ways here: a list of levels gets one common style, while a single
 * value is judged alone. In a list, one level that needs the short form changes the others too,
 * which is why 0 reads "0" beside 1e-06 but "0.000" as a single value.
 */
#include "platform/cli/readable_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::string>;

// The documented format where it tells the levels apart and fits; the fewest significant
// digits that do otherwise.
TEST(ReadableNumber, LevelLabels) {
    const struct {
        const char* name;
        std::vector<double> levels;
        int decimals;
        // With 8, "12000000.00" (11 characters) is too wide, while "1.25e+07" fits exactly.
        std::size_t widest;  // characters that fit; 0: any
        Labels labels;
    } cases[] = {
        {"ordinary data keep the format", {0.25, 0.5, 0.75}, 2, 0, {"0.25", "0.50", "0.75"}},
        {"terrain heights", {812.25, 900, 987.75}, 2, 0, {"812.25", "900.00", "987.75"}},
        {"values around 1e-5", {1e-5, 1.5e-5, 2e-5}, 2, 0, {"1e-05", "1.5e-05", "2e-05"}},
        {"values around 1e7 in a narrow legend",
         {1.2e7, 1.25e7, 1.3e7},
         2,
         8,
         {"1.2e+07", "1.25e+07", "1.3e+07"}},
        {"values around 1e7 with room", {1.2e7, 1.25e7}, 2, 0, {"12000000.00", "12500000.00"}},
        {"3e38 never fits fixed", {1e38, 3e38}, 2, 12, {"1e+38", "3e+38"}},
        {"equal levels may read alike", {1, 1, 2}, 2, 0, {"1.00", "1.00", "2.00"}},
        {"mixed signs", {-1e-6, 0, 1e-6}, 3, 0, {"-1e-06", "0", "1e-06"}},
        {"a single level", {3}, 2, 0, {"3.00"}},
        {"no level", {}, 2, 0, {}},
    };
    for (const auto& c : cases) {
        // Left empty when widest is 0, which stands for no limit on the width.
        cli::LabelFits fits;
        if (c.widest > 0) fits = [&c](const std::string& s) { return s.size() <= c.widest; };
        EXPECT_EQ(cli::levelLabels(c.levels, c.decimals, fits), c.labels) << c.name;
    }
}

// Fixed decimals are given up when they would show a non-zero value as zero: -4e-4 would read
// -0.000 with three decimals, so it becomes -0.0004. A true zero keeps its decimals.
TEST(ReadableNumber, ValueLabel) {
    const struct {
        double value;
        int decimals;
        const char* label;
    } cases[] = {
        {126.8304, 3, "126.830"},   {0.0, 3, "0.000"},
        {1.2345e-5, 3, "1.23e-05"}, {-4e-4, 3, "-0.0004"},
        {-0.0004, 2, "-0.0004"},    {0.0005, 3, "0.001"},  // rounds up: not zero
    };
    for (const auto& c : cases) EXPECT_EQ(cli::valueLabel(c.value, c.decimals), c.label) << c.value;
}

}  // namespace

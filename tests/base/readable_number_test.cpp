#include "platform/base/readable_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/c_number.h"

namespace {

using Labels = std::vector<std::string>;

// The documented format where it tells the levels apart and fits; the fewest significant
// digits that do otherwise.
TEST(ReadableNumber, LevelLabels) {
    const struct {
        const char* name;
        std::vector<double> levels;
        int decimals;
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
        {"nothing fits: the format", {1.5, 2.5}, 2, 2, {"1.50", "2.50"}},
        {"equal levels may read alike", {1, 1, 2}, 2, 0, {"1.00", "1.00", "2.00"}},
        {"mixed signs", {-1e-6, 0, 1e-6}, 3, 0, {"-1e-06", "0", "1e-06"}},
        {"a value range around 1e-29 reads as two zeros of either sign",
         {-9.9e-29, 1.05e-28},
         4,
         0,
         {"-1e-28", "1e-28"}},
        {"a single level", {3}, 2, 0, {"3.00"}},
        {"no level", {}, 2, 0, {}},
    };
    for (const auto& c : cases) {
        base::LabelFits fits;
        if (c.widest > 0) fits = [&c](const std::string& s) { return s.size() <= c.widest; };
        EXPECT_EQ(base::levelLabels(c.levels, c.decimals, fits), c.labels) << c.name;
    }
}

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
    for (const auto& c : cases)
        EXPECT_EQ(base::valueLabel(c.value, c.decimals), c.label) << c.value;
}

// Where the text must fit, the most significant digits that do.
TEST(ReadableNumber, ValueLabelThatMustFit) {
    const struct {
        double value;
        int decimals;
        std::size_t widest;
        const char* label;
    } cases[] = {
        {126.8304, 4, 9, "126.8304"},
        {12345678.9, 4, 9, "1.235e+07"},
        {3e38, 4, 9, "3e+38"},
        {-3.4028235e38, 4, 12, "-3.40282e+38"},
        {1.2345e-5, 4, 9, "1.23e-05"},
        {1.2345e-5, 4, 5, "1e-05"},
        {12345678.9, 4, 2, "12345678.9000"},  // nothing fits: as without a width
    };
    for (const auto& c : cases) {
        const base::LabelFits fits = [&c](const std::string& s) { return s.size() <= c.widest; };
        EXPECT_EQ(base::valueLabel(c.value, c.decimals, fits), c.label) << c.value;
    }
}

// Positions a pixel apart read differently, and the documented decimals stay where
// they already do.
TEST(ReadableNumber, DigitsToTellPixelsApart) {
    const struct {
        double step;
        int decimals;
        int wanted;
    } cases[] = {
        {0.01, 3, 3},   {0.0015, 3, 3}, {0.001, 3, 4}, {0.00099, 3, 4}, {1.25e-7, 3, 7},
        {1e-30, 3, 17}, {0.0, 3, 3},    {-1.0, 4, 4},  {1000.0, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::decimalsToTellApart(c.step, c.decimals), c.wanted) << c.step;
    }
    EXPECT_EQ(base::digitsToTellApart(1e-3, 0.5, 6), 6);
    EXPECT_EQ(base::digitsToTellApart(1.25e-6, 1000.0, 6), 10);
    EXPECT_EQ(base::digitsToTellApart(1000.0, 1.5e7, 6), 6);

    // Every pixel of a window of 0.0001 world units over 600 pixels, at 1000 units from
    // the origin: neighbours differ in text.
    const double left = 1000.0;
    const double step = 0.0001 / 600;
    const int decimals = base::decimalsToTellApart(step, 3);
    const int digits = base::digitsToTellApart(step, left + 0.0001, 6);
    for (int px = 1; px < 600; ++px) {
        const double a = left + (px - 1) * step;
        const double b = left + px * step;
        EXPECT_NE(base::formatFixed(a, decimals), base::formatFixed(b, decimals)) << px;
        EXPECT_NE(base::formatGeneral(a, digits), base::formatGeneral(b, digits)) << px;
    }
}

// A position is written so that neighbouring pixels read apart at any size of coordinates:
// the fixed form where it does, the short form where no number of decimals does, where a
// position not zero reads as zero, or where the fixed text runs longer than a status bar's
// room for it.
TEST(ReadableNumber, PositionLabelsTellPixelsApartAtAnyScale) {
    const struct {
        double value, step;
        int decimals;
        const char* label;
    } cases[] = {
        {512345.5, 0.25, 4, "512345.5000"},
        {3.14159, 0.001, 3, "3.1416"},
        {1.0154e-27, 1.6e-31, 4, "1.0154e-27"},
        {-2.5e-20, 1e-22, 3, "-2.5e-20"},
        {7.25e29, 1.5e26, 4, "7.25e+29"},
        {0.0, 1e-30, 4, "0"},
        {2e-5, 0.0, 4, "2e-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::positionLabel(c.value, c.step, c.decimals), c.label) << c.value;
    }
    for (const double scale : {1e-30, 1e-10, 1.0, 1e10, 1e30}) {
        const double left = 1.5 * scale;
        const double step = scale / 600;
        for (int px = 1; px < 600; ++px) {
            EXPECT_NE(base::positionLabel(left + (px - 1) * step, step, 4),
                      base::positionLabel(left + px * step, step, 4))
                << scale << " " << px;
        }
    }
}

}  // namespace

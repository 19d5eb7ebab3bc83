#include "platform/axes/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/scoped_locale.h"

namespace {

// A linear span: offset = round((v - low) / (high - low) * length); every character of a
// label 7 pixels long.
axes::AxisTicks ticksOf(double low, double high, int length) {
    return axes::axisTicks(
        low, high, length,
        [=](double v) { return static_cast<int>(std::lround((v - low) / (high - low) * length)); },
        [](const std::string& label) { return 7 * static_cast<int>(label.size()); });
}

std::vector<std::string> labelsOf(const axes::AxisTicks& ticks) {
    std::vector<std::string> labels;
    for (const axes::Tick& tick : ticks.ticks) labels.push_back(tick.label);
    return labels;
}

struct TickCase {
    double low, high;
    int length;
    double step;
    std::vector<std::string> labels;
};

TEST(AxisTicks, RoundStepsForRangesAndSizes) {
    const TickCase cases[] = {
        {0, 1, 600, 0.2, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 10, 600, 2, {"0", "2", "4", "6", "8", "10"}},
        {-3.7, 2.2, 600, 1, {"-3", "-2", "-1", "0", "1", "2"}},
        {-250, -20, 400, 50, {"-250", "-200", "-150", "-100", "-50"}},
        {0.3, 0.9, 300, 0.1, {"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}},
        // Tiny: the labels carry the step's decimals.
        {1.0,
         1.0000004,
         600,
         1e-7,
         {"1.0000000", "1.0000001", "1.0000002", "1.0000003", "1.0000004"}},
        // Eleven-character labels every 86 pixels would run into the first one, which
        // cannot hang off the span's end: every other step.
        {2e-9, 9e-9, 600, 2e-9, {"0.000000002", "0.000000004", "0.000000006", "0.000000008"}},
        {-2e-9, 2e-9, 120, 2e-9, {"-2e-09", "0", "2e-09"}},
        // Huge: "%.0f" would not fit between the ticks, so the short "%g" form.
        {0, 3e30, 600, 5e29, {"0", "5e+29", "1e+30", "1.5e+30", "2e+30", "2.5e+30", "3e+30"}},
        // Between the series' steps: 2 would give 9 ticks, 5 gives 3.
        {0.1, 19.9, 600, 5, {"5", "10", "15"}},
        // Short spans keep their labels apart with coarser steps.
        {0, 1, 120, 0.5, {"0.0", "0.5", "1.0"}},
        {0, 1, 40, 1, {"0", "1"}},
        {0, 1000, 100, 500, {"0", "500", "1000"}},
        {0, 1000, 60, 1000, {"0", "1000"}},
        // Zoomed windows of a mesh, in single precision: the mesh 0 .. 10 after Zoom+, and
        // a dragged window.
        {1.5f, 8.5f, 500, 1, {"2", "3", "4", "5", "6", "7", "8"}},
        {1.15f, 2.65f, 500, 0.2, {"1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.4", "2.6"}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high) + " on " +
                     std::to_string(c.length));
        const axes::AxisTicks ticks = ticksOf(c.low, c.high, c.length);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        EXPECT_EQ(labelsOf(ticks), c.labels);
        EXPECT_LE(ticks.ticks.size(), static_cast<std::size_t>(axes::kMaxTicks));
    }
}

TEST(AxisTicks, OffsetsAndLabelsStayInTheSpanAndApart) {
    const axes::AxisTicks ticks = ticksOf(0, 1, 600);
    ASSERT_EQ(ticks.ticks.size(), 6u);
    // "0.0" is 21 pixels: centred on 0 it would leave the span, so it starts there.
    EXPECT_EQ(ticks.ticks[0], (axes::Tick{0.0, 0, 0, 21, "0.0"}));
    EXPECT_EQ(ticks.ticks[1], (axes::Tick{0.2, 120, 110, 131, "0.2"}));
    EXPECT_EQ(ticks.ticks[5], (axes::Tick{1.0, 600, 579, 600, "1.0"}));
    for (const TickCase& c : {TickCase{-1e5, 7e5, 90, 0, {}}, TickCase{-0.02, 0.013, 333, 0, {}},
                              TickCase{3, 4, 1000, 0, {}}}) {
        const axes::AxisTicks t = ticksOf(c.low, c.high, c.length);
        for (std::size_t k = 0; k < t.ticks.size(); ++k) {
            EXPECT_GE(t.ticks[k].labelLow, 0);
            EXPECT_LE(t.ticks[k].labelHigh, c.length);
            EXPECT_GE(t.ticks[k].value, c.low);
            if (k > 0) {
                EXPECT_GE(t.ticks[k].labelLow, t.ticks[k - 1].labelHigh + axes::kLabelGap);
            }
        }
    }
}

TEST(AxisTicks, MostRangesGetFourToEightTicks) {
    // Ranges of every width and position on a wide span.
    int outside = 0;
    for (int e = -6; e <= 6; ++e) {
        for (double low : {-7.3, -1.0, 0.0, 0.45, 3.0}) {
            for (double width : {1.0, 1.3, 1.75, 2.4, 3.3, 4.6, 6.8, 9.1}) {
                const double scale = std::pow(10.0, e);
                const auto t = ticksOf(low * scale, (low + width) * scale, 600);
                EXPECT_LE(t.ticks.size(), 8u);
                if (t.ticks.size() < 4) ++outside;
            }
        }
    }
    EXPECT_LT(outside, 13 * 5 * 8 / 10);  // fewer than one range in ten
}

TEST(AxisTicks, LabelsAreWrittenInTheCLocale) {
    const ScopedLocale comma("de_DE.UTF-8");
    ASSERT_TRUE(comma.active());
    EXPECT_EQ(labelsOf(ticksOf(-0.5, 0.5, 600)),
              (std::vector<std::string>{"-0.4", "-0.2", "0.0", "0.2", "0.4"}));
}

// Degrees of longitude and latitude carry their hemisphere instead of a sign.
TEST(AxisTicks, DegreesCarryTheirHemispheres) {
    const auto ticks = [](double low, double high, axes::Hemispheres h) {
        return labelsOf(axes::axisTicks(
            low, high, 600,
            [=](double v) { return static_cast<int>(std::lround((v - low) / (high - low) * 600)); },
            [](const std::string& label) { return 7 * static_cast<int>(label.size()); }, h));
    };
    EXPECT_EQ(ticks(-84.5, -84.3, axes::Hemispheres::EastWest),
              (std::vector<std::string>{"84.50\u00b0W", "84.45\u00b0W", "84.40\u00b0W",
                                        "84.35\u00b0W", "84.30\u00b0W"}));
    EXPECT_EQ(ticks(36.5, 36.6, axes::Hemispheres::NorthSouth),
              (std::vector<std::string>{"36.50\u00b0N", "36.52\u00b0N", "36.54\u00b0N",
                                        "36.56\u00b0N", "36.58\u00b0N", "36.60\u00b0N"}));
    EXPECT_EQ(
        ticks(-20, 20, axes::Hemispheres::EastWest),
        (std::vector<std::string>{"20\u00b0W", "10\u00b0W", "0\u00b0", "10\u00b0E", "20\u00b0E"}));
    EXPECT_EQ(ticks(-20, 20, axes::Hemispheres::None),
              (std::vector<std::string>{"-20", "-10", "0", "10", "20"}));
    EXPECT_EQ(axes::hemisphereLabel("-45.5", -45.5, axes::Hemispheres::NorthSouth), "45.5\u00b0S");
    EXPECT_EQ(axes::hemisphereLabel("-0.00", -1e-9, axes::Hemispheres::NorthSouth), "0.00\u00b0");
}

TEST(AxisTicks, NoTicksWithoutARange) {
    const double inf = INFINITY;
    for (const auto& [low, high, length] :
         {std::tuple{1.0, 1.0, 600}, std::tuple{2.0, 1.0, 600}, std::tuple{0.0, 1.0, 0},
          std::tuple{0.0, inf, 600}, std::tuple{double{NAN}, 1.0, 600},
          std::tuple{-1e308, 1e308, 600}, std::tuple{0.0, 1e-320, 600}}) {
        const axes::AxisTicks t = ticksOf(low, high, length);
        EXPECT_TRUE(t.ticks.empty()) << low << " " << high << " " << length;
    }
}

}  // namespace

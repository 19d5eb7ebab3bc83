#include "platform/axes/axis_ticks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/base/readable_number.h"

namespace axes {
namespace {

// A multiple of the step lies inside the range when it is off by less than this share of
// the step, so that rounding in low / step does not drop an end tick.
constexpr double kEndSlack = 1e-9;
// Stops the search for a step however the label lengths behave.
constexpr int kMostSteps = 64;

// A step of the series: mantissa (1, 2 or 5) times ten to the power.
struct Step {
    int mantissa = 1;
    int power = 0;

    double value() const { return at(1); }
    // The i-th multiple, rounded once: i * mantissa is exact, and so is a power of ten
    // up to 10^22, so 3 x 0.1 is the double nearest 0.3.
    double at(double i) const {
        const double units = i * mantissa;
        return power >= 0 ? units * std::pow(10.0, power) : units / std::pow(10.0, -power);
    }
    Step next() const {
        if (mantissa == 1) return {2, power};
        if (mantissa == 2) return {5, power};
        return {1, power + 1};
    }
};

// The largest step not above value (value > 0).
Step stepAtMost(double value) {
    Step step{1, static_cast<int>(std::floor(std::log10(value)))};
    // log10 may land a hair off an exact power: settle on the series' neighbours.
    while (step.value() > value) step = {1, step.power - 1};
    while (step.next().value() <= value) step = step.next();
    return step;
}

// Fills the ticks of one step; false when they are more than kMaxTicks, or their labels
// touch or do not fit the span.
bool ticksOfStep(double low, double high, Step step, int length, const OffsetOf& offsetOf,
                 const LabelLength& labelLength, Hemispheres hemispheres, AxisTicks& result) {
    const double size = step.value();
    const double first = std::ceil(low / size - kEndSlack);
    const double last = std::floor(high / size + kEndSlack);
    if (!(last - first + 1 <= kMaxTicks)) return false;
    std::vector<double> values;
    for (double i = first; i <= last; ++i) values.push_back(i == 0 ? 0.0 : step.at(i));
    const double spacing = size / (high - low) * length;
    // A hemisphere's letters and the degree sign take the place of the sign.
    const std::string suffix = hemispheres == Hemispheres::None ? "" : "\u00b0W";
    std::vector<std::string> labels =
        base::levelLabels(values, std::max(0, -step.power), [&](const std::string& label) {
            return labelLength(label + suffix) + kLabelGap <= spacing;
        });
    if (hemispheres != Hemispheres::None) {
        for (std::size_t k = 0; k < labels.size(); ++k)
            labels[k] = hemisphereLabel(labels[k], values[k], hemispheres);
    }
    result.step = size;
    result.ticks.clear();
    int previousHigh = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        Tick tick{.value = values[k],
                  .offset = offsetOf(values[k]),
                  .labelLow = 0,
                  .labelHigh = 0,
                  .label = labels[k]};
        const int width = labelLength(tick.label);
        if (width > length) return false;
        tick.labelLow = std::clamp(tick.offset - width / 2, 0, length - width);
        tick.labelHigh = tick.labelLow + width;
        if (k > 0 && tick.labelLow < previousHigh + kLabelGap) return false;
        previousHigh = tick.labelHigh;
        result.ticks.push_back(std::move(tick));
    }
    return true;
}

}  // namespace

std::string hemisphereLabel(const std::string& plain, double value, Hemispheres hemispheres) {
    if (hemispheres == Hemispheres::None) return plain;
    std::string digits = !plain.empty() && plain[0] == '-' ? plain.substr(1) : plain;
    // A label that reads as zero ("0.00") has no hemisphere.
    if (value == 0 || digits.find_first_not_of("0.") == std::string::npos) return digits + "\u00b0";
    const bool east = hemispheres == Hemispheres::EastWest;
    return digits + (value > 0 ? (east ? "\u00b0E" : "\u00b0N") : (east ? "\u00b0W" : "\u00b0S"));
}

AxisTicks axisTicks(double low, double high, int length, const OffsetOf& offsetOf,
                    const LabelLength& labelLength, Hemispheres hemispheres) {
    AxisTicks result;
    const double range = high - low;
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(range) || range <= 0 ||
        length < 1 || range / (kMaxTicks + 1) < DBL_MIN) {
        return result;
    }
    // The finest step that could give kMaxTicks ticks; coarser ones are tried in turn.
    Step step = stepAtMost(range / (kMaxTicks + 1));
    for (int k = 0; k < kMostSteps; ++k, step = step.next()) {
        const double size = step.value();
        if (!std::isfinite(size)) break;
        if (ticksOfStep(low, high, step, length, offsetOf, labelLength, hemispheres, result))
            return result;
        if (size > range) break;  // one tick at most from here on, and it did not fit
    }
    return {};
}

}  // namespace axes

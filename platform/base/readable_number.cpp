#include "platform/base/readable_number.h"

#include <algorithm>
#include <cmath>

#include "platform/base/c_number.h"

namespace base {
namespace {

constexpr int kMostDigits = 17;  // enough for any double to read back exactly
constexpr int kValueDigits = 6;  // printf's own precision of "%g"
constexpr int kZeroDigits = 3;   // what a non-zero value reading as zero keeps

bool readsAsZero(const std::string& text);

// Distinct neighbours: equal values may well read alike. "0.00" and "-0.00" read alike.
bool usableFor(std::span<const double> levels, const std::vector<std::string>& labels,
               const LabelFits& fits) {
    for (std::size_t k = 1; k < labels.size(); ++k) {
        const bool alike =
            labels[k] == labels[k - 1] || (readsAsZero(labels[k]) && readsAsZero(labels[k - 1]));
        if (alike && levels[k] != levels[k - 1]) return false;
    }
    if (!fits) return true;
    for (const std::string& label : labels) {
        if (!fits(label)) return false;
    }
    return true;
}

template <typename Format>
std::vector<std::string> labelsOf(std::span<const double> levels, Format format) {
    std::vector<std::string> labels;
    labels.reserve(levels.size());
    for (const double level : levels) labels.push_back(format(level));
    return labels;
}

// "0.000" and "-0.000" (any number of zeros) read as zero.
bool readsAsZero(const std::string& text) {
    for (const char c : text) {
        if (c != '0' && c != '.' && c != '-') return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> levelLabels(std::span<const double> levels, int decimals,
                                     const LabelFits& fits) {
    std::vector<std::string> labels =
        labelsOf(levels, [decimals](double v) { return formatFixed(v, decimals); });
    if (usableFor(levels, labels, fits)) return labels;
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::vector<std::string> general =
            labelsOf(levels, [digits](double v) { return formatGeneral(v, digits); });
        if (usableFor(levels, general, fits)) return general;
    }
    // Nothing both tells the levels apart and fits: the documented format, for the
    // caller's own rules of what does not fit.
    return labels;
}

std::string valueLabel(double value, int decimals) {
    const std::string fixed = formatFixed(value, decimals);
    if (value == 0.0 || !std::isfinite(value) || !readsAsZero(fixed)) return fixed;
    return formatGeneral(value, kZeroDigits);
}

std::string valueLabel(double value, int decimals, const LabelFits& fits) {
    const std::string label = valueLabel(value, decimals);
    if (!fits || fits(label) || !std::isfinite(value)) return label;
    for (int digits = kValueDigits; digits >= 1; --digits) {
        std::string general = formatGeneral(value, digits);
        if (fits(general)) return general;
    }
    return label;
}

std::string statusValueLabel(double value, int decimals) {
    return valueLabel(value, decimals,
                      [](const std::string& text) { return text.size() <= kStatusValueWidth; });
}

namespace {

// The least N (negative for tens, hundreds...) with 10^-N below step: two numbers more
// than 10^-N apart never round to the same digits down to 10^-N. step is positive.
int placeToTellApart(double step) {
    int place = static_cast<int>(std::ceil(-std::log10(step)));
    while (place < kMostDigits && !(std::pow(10.0, -place) < step)) ++place;
    return place;
}

}  // namespace

int decimalsToTellApart(double step, int decimals) {
    if (!(step > 0.0) || !std::isfinite(step)) return decimals;
    return std::min(std::max(decimals, placeToTellApart(step)), kMostDigits);
}

int digitsToTellApart(double step, double reach, int digits) {
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(reach)) return digits;
    // "%.Ng" of a number below 10^(e + 1) keeps its digits down to 10^(e + 1 - N): that
    // of the widest position must reach the decimals needed.
    const int e = reach > 0.0 ? static_cast<int>(std::floor(std::log10(reach))) : 0;
    const int needed = e + 1 + placeToTellApart(step);
    return std::min(std::max(digits, needed), kMostDigits);
}

std::string positionLabel(double value, double step, int decimals) {
    const std::string fixed = formatFixed(value, decimalsToTellApart(step, decimals));
    const bool stepTold =
        !(step > 0.0) || !std::isfinite(step) || placeToTellApart(step) <= kMostDigits;
    if (!std::isfinite(value) ||
        (stepTold && !(value != 0.0 && readsAsZero(fixed)) && fixed.size() <= kStatusValueWidth)) {
        return fixed;
    }
    constexpr int kPositionDigits = 4;
    return formatGeneral(value, digitsToTellApart(step, std::fabs(value), kPositionDigits));
}

}  // namespace base

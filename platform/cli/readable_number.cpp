/*
 * Turns numbers into label text, starting from a fixed number of decimals and falling back to
 * formatGeneral where that text loses too much. A list of levels is reformatted as a whole until
 * its labels pass usableFor, while a single value is judged on its own.
 */
#include "platform/cli/readable_number.h"

#include <cmath>

#include "platform/cli/c_number.h"

namespace cli {
namespace {

constexpr int kMostDigits = 17;  // enough for any double to read back exactly

// Distinct neighbours: equal values may well read alike.
bool usableFor(std::span<const double> levels, const std::vector<std::string>& labels,
               const LabelFits& fits) {
    for (std::size_t k = 1; k < labels.size(); ++k) {
        if (labels[k] == labels[k - 1] && levels[k] != levels[k - 1]) return false;
    }
    // An empty fits sets no limit on the labels.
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
    // The fewest digits that work win, and every label gets the same count.
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        labels = labelsOf(levels, [digits](double v) { return formatGeneral(v, digits); });
        if (usableFor(levels, labels, fits)) return labels;
    }
    // Reached when even 17 digits failed the test, so a caller may get labels that fits refused.
    return labels;
}

std::string valueLabel(double value, int decimals) {
    const std::string fixed = formatFixed(value, decimals);
    // With 2 decimals, 0.0004 reads "0.00" and is written again with 3 digits; a true zero keeps
    // its fixed text.
    if (value == 0.0 || !std::isfinite(value) || !readsAsZero(fixed)) return fixed;
    return formatGeneral(value, 3);
}

}  // namespace cli

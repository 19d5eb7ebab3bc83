#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/c_number.h"
#include "platform/base/readable_number.h"
#include "terrava/isolines/map_pixel.h"

namespace terrava {

// What the legend, the readout and the status bar say for a point without a value.
inline constexpr const char* kNoDataText = "no data";

// The decimals of the legend's, the readout's and the status bar's numbers: "%.4f".
inline constexpr int kValueDecimals = 4;

// The labels of ascending levels: "%.4f" where those tell neighbours apart and fit,
// else the fewest significant digits that do (base::levelLabels).
// A raster's round levels give their own decimals ("300", "2.5").
inline std::vector<std::string> levelTexts(std::span<const double> levels,
                                           const base::LabelFits& fits = {},
                                           int decimals = kValueDecimals) {
    return base::levelLabels(levels, decimals, fits);
}

// One value: "%.4f", or the short form where that reads as zero or does not fit
// (base::valueLabel).
inline std::string valueText(double v, const base::LabelFits& fits = {}) {
    return base::valueLabel(v, kValueDecimals, fits);
}

// A position step world units from its neighbouring pixel's: "%.4f", with more
// decimals where those would read alike, and the short form where no number of decimals
// does, or the text reads as zero or is too long (base::positionLabel).
inline std::string positionText(double v, double step) {
    return base::positionLabel(v, step, kValueDecimals);
}

// A coordinate text with its units when they are known: "512345.5000 m", "7.2500°".
inline std::string withUnits(const std::string& text, const std::string& units) {
    if (units.empty()) return text;
    return text + (units == "\u00b0" ? "" : " ") + units;
}

// A value with its unit when it is known: "26.1000 °C".
inline std::string withValueUnits(const std::string& text, const std::string& valueUnits) {
    return valueUnits.empty() ? text : text + " " + valueUnits;
}

// A value in the status bar: "%.4f", or the short form where that reads as zero or
// is longer than the status bar's room for a value (base::statusValueLabel).
inline std::string statusValueText(double v) {
    return base::statusValueLabel(v, kValueDecimals);
}

}  // namespace terrava

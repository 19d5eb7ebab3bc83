// The status bar's texts of the Isoline view: the position and value under the pointer, and
// what a loaded raster says.
#include "isoline/view/status_texts.h"

#include <cmath>

#include "platform/base/c_number.h"
#include "platform/base/readable_number.h"

namespace isoline {

std::string positionText(float x, float y, float value, PixelSize pixel) {
    // Each axis picks its own number of decimals, starting from 3, so x and y may be written to
    // different lengths.
    return "Position: (" + base::formatFixed(x, base::decimalsToTellApart(pixel.x, 3)) + ", " +
           base::formatFixed(y, base::decimalsToTellApart(pixel.y, 3)) +
           ") Value: " + base::statusValueLabel(value, 3);
}

std::string positionText(float x, float y, float value, const MeshSource& source, PixelSize pixel) {
    if (!source.raster) {
        return positionText(x, y, value, pixel);
    }
    // A thousandth of a degree is about 111 m of latitude, so degrees start from six decimals.
    const int decimals = source.geographic ? 6 : 3;
    // A raster's coordinates may be of any size: a form that still tells pixels apart.
    std::string text = "Position: (" + base::positionLabel(x, pixel.x, decimals) + ", " +
                       base::positionLabel(y, pixel.y, decimals) + ")";
    if (!source.units.empty()) {
        text += " " + source.units;
    }
    text += " Value: ";
    text += std::isnan(value) ? std::string("no data") : base::statusValueLabel(value, 3);
    // A hole's "no data" takes no unit after it.
    if (!std::isnan(value) && !source.valueUnits.empty()) text += " " + source.valueUnits;
    const std::string reduced = reductionText(source);
    // The level in shown wins over the raster's overall reduction. The text in reduced only tells
    // whether there was a reduction; the short form is built from the number, so a reduction of 4
    // adds " (shown at 1:4)".
    if (!source.shown.empty()) {
        text += " (shown at " + source.shown + ")";
    } else if (!reduced.empty()) {
        text += " (shown at 1:" + std::to_string(source.reduction) + ")";
    }
    if (!source.stepDate.empty()) text += "  " + source.stepDate;
    return text;
}

std::string loadedText(const MeshSource& source) {
    const std::string reduced = reductionText(source);
    // An empty reduction text must give an empty result, not a bare "Raster ".
    return reduced.empty() ? std::string() : "Raster " + reduced;
}

std::string windowText(const MeshSource& source) {
    // Same precedence as in positionText, so both texts name the same level.
    if (!source.shown.empty())
        return "Window shown at " + source.shown + ", read again from the raster";
    return loadedText(source);
}

std::string readingWindowText(const std::string& level) {
    return "Reading the window at " + level + "...";
}

}  // namespace isoline

#include "isoline/contour/colour_scale.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

namespace isoline {

namespace {

void greyRamp(int n, std::span<gdi::ColorWord> colours) {
    for (int k = 0; k <= n; ++k) {
        // k * 255 / n rounded half up, in integers.
        const std::int64_t g = (510 * static_cast<std::int64_t>(k) + n) / (2 * std::int64_t{n});
        colours[k] = gdi::rgb(static_cast<int>(g), static_cast<int>(g), static_cast<int>(g));
    }
}

// t is rounded to float before the products: the n = 10 ramp has 203, not 204, at k = 1.
void colourRamp(int n, std::span<gdi::ColorWord> colours) {
    const int h = (n + 1) / 2;
    for (int k = 0; k <= h; ++k) {
        const double t = static_cast<float>(static_cast<double>(k) / h);
        colours[k] = gdi::rgb(0, static_cast<int>(t * 255), static_cast<int>((1 - t) * 255));
    }
    for (int k = h + 1; k <= n; ++k) {
        const double t = static_cast<float>(static_cast<double>(k - h) / (n - h));
        colours[k] = gdi::rgb(static_cast<int>(t * 255), static_cast<int>((1 - t) * 255), 0);
    }
}

}  // namespace

ColourScale::ColourScale(const Mesh* source)
    : mesh(source != nullptr ? std::make_unique<Mesh>(*source) : nullptr) {}

void ColourScale::valueRange(double& low, double& high) const {
    float min = FLT_MAX;
    float max = -FLT_MAX;
    // NaN (a hole) fails both comparisons: the range is that of the valid values.
    for (const float v : mesh->getValues()) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
    if (min > max) {
        min = max = 0.0f;  // a window that lies wholly in a hole
    }
    low = min;
    high = max;
    if (range) {
        low = range->low;
        high = range->high;
    }
}

raster::Levels ColourScale::ruleLevels() const {
    if (mesh == nullptr || !levelRule) return {};
    double low = 0, high = 0;
    valueRange(low, high);
    std::string why;
    return raster::levelsFor(*levelRule, low, high, why);
}

bool ColourScale::build(int n, std::span<gdi::ColorWord> colours, std::span<float> levels) const {
    if (mesh == nullptr || n < 1 || colours.size() < static_cast<std::size_t>(n) + 1 ||
        levels.size() < static_cast<std::size_t>(n)) {
        return false;
    }
    if (levelRule) {
        const raster::Levels rule = ruleLevels();
        if (rule.values.size() != static_cast<std::size_t>(n)) return false;
        for (int k = 0; k < n; ++k) levels[k] = static_cast<float>(rule.values[k]);
    } else {
        double low = 0, high = 0;
        valueRange(low, high);
        // The range in single precision, as the mesh holds its values.
        const float min = static_cast<float>(low);
        const float max = static_cast<float>(high);
        const double bin = (static_cast<double>(max) - min) / n;
        for (int k = 0; k < n; ++k) {
            levels[k] = static_cast<float>(min + bin * (k + 0.5));
        }
    }
    if (greyMode == 1) {
        greyRamp(n, colours);
    } else if (colourMap) {
        const std::vector<gdi::ColorWord> sampled = gdi::sampleColourMap(*colourMap, n + 1);
        std::copy(sampled.begin(), sampled.end(), colours.begin());
    } else {
        colourRamp(n, colours);
    }
    return true;
}

}  // namespace isoline

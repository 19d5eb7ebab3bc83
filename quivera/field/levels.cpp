/*
 * Cuts the range of magnitudes into levelCount + 1 bands, supplies one colour for each, and finds
 * the band of a magnitude. updateLevels writes field.levels and, on request, field.colors. The
 * linear rule then finds bands by arithmetic on the range alone, while the other rules search
 * field.levels, so updateLevels has to run after a change of the magnitudes, range or rule and
 * before bands are asked for. A BandScale keeps a pointer to the field's levels under those rules
 * and must not outlive the field.
 */
#include "quivera/field/levels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/gdi/colour_maps.h"

namespace quivera {
namespace {

int colorSum(gdi::ColorWord c) {
    return gdi::redOf(c) + gdi::greenOf(c) + gdi::blueOf(c);
}

// Value k of a channel with count values spread evenly over 0..255, truncated.
int channelValue(int k, int count) {
    // A channel with one value gets 0, which also avoids a division by zero. Three values come out
    // as 0, 127 and 255.
    return count == 1 ? 0 : k * 255 / (count - 1);
}

}  // namespace

ChannelCounts channelCountsFor(int levelCount) {
    // One more than the n + 1 colours of the table, so the last combination, with each channel at
    // its highest, is not used. For n = 10, 12 are wanted: s stops at 3, and 3 x 2 x 2 = 12 is
    // enough, giving 3 red, 2 green and 2 blue values.
    const int wanted = levelCount + 2;
    int s = 1;
    while (s * s * s < wanted) ++s;
    // R*G*B is the first of s(s-1)^2, s^2(s-1), s^3 that reaches the colours wanted.
    if ((s - 1) * (s - 1) * s >= wanted) return {s, s - 1, s - 1};
    if ((s - 1) * s * s >= wanted) return {s, s - 1, s};
    return {s, s, s};
}

std::vector<gdi::ColorWord> generateColorTable(int levelCount) {
    const int n = levelCount;
    const ChannelCounts counts = channelCountsFor(n);
    std::vector<gdi::ColorWord> colors(static_cast<std::size_t>(n) + 1);

    // The enumeration (red outermost, blue innermost, each ascending) fills the table
    // from its end: the first colour goes to colors[n], the last one used to colors[0].
    int next = n;
    for (int r = 0; r < counts.red && next >= 0; ++r) {
        for (int g = 0; g < counts.green && next >= 0; ++g) {
            for (int b = 0; b < counts.blue && next >= 0; ++b) {
                // The counts multiply to at least n + 2, so next passes below 0 and ends all three
                // loops before the combinations run out, with no entry left unset.
                colors[static_cast<std::size_t>(next--)] =
                    gdi::rgb(channelValue(r, counts.red), channelValue(g, counts.green),
                             channelValue(b, counts.blue));
            }
        }
    }

    // Bubble sort by brightness; colours of equal sum keep their order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t j = 0; j + 1 < colors.size(); ++j) {
            // The comparison is strict, so equal sums are not swapped and the passes come to an
            // end. Since the table was filled backwards, pure green stands before pure blue
            // although blue was enumerated first.
            if (colorSum(colors[j]) > colorSum(colors[j + 1])) {
                std::swap(colors[j], colors[j + 1]);
                swapped = true;
            }
        }
    }
    return colors;
}

float bandLow(const VectorField& field) {
    return field.fixedRange ? field.rangeLow : field.minMagnitude;
}

float bandHigh(const VectorField& field) {
    return field.fixedRange ? field.rangeHigh : field.maxMagnitude;
}

int BandScale::searchedBand(float m) const {
    // Without this test a NaN, which compares false with each level, would run to the end of the
    // search and land in the top band.
    if (std::isnan(m)) return 0;
    // Needs ascending levels. A magnitude equal to a level belongs to the band above it: with
    // levels 1, 2, 3 the magnitude 2 has two levels at or below it and gets band 2.
    const auto above = std::upper_bound(levels_->begin(), levels_->end(), m);
    return std::min(top_, static_cast<int>(above - levels_->begin()));
}

namespace {

std::vector<gdi::ColorWord> colourTable(BandColours colours, int n) {
    switch (colours) {
        case BandColours::Viridis:
            return gdi::sampleColourMap(gdi::ColourMapName::Viridis, n + 1);
        case BandColours::Cividis:
            return gdi::sampleColourMap(gdi::ColourMapName::Cividis, n + 1);
        case BandColours::Gray:
            return gdi::sampleColourMap(gdi::ColourMapName::Gray, n + 1);
        case BandColours::Generated:
            break;
    }
    return generateColorTable(n);
}

// The visible finite magnitudes within [low, high], ascending.
std::vector<float> sortedMagnitudes(const VectorField& field, float low, float high) {
    std::vector<float> sorted;
    const int rows = field.magnitudes.rows();
    const int columns = field.magnitudes.columns();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const float m = field.magnitudes[i][j];
            // The finite test also keeps NaN out of the sort, which needs a consistent order.
            if (field.visible[i][j] != 0 && std::isfinite(m) && m >= low && m <= high)
                sorted.push_back(m);
        }
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

void updateLevels(VectorField& field, bool regenerateColors) {
    const int n = std::clamp<int>(field.levelCount, 0, kMaxLevelCount);
    // The table depends on the level count and the colour choice, not on the magnitudes, so
    // callers that only sampled again pass false and keep the colours they have.
    if (regenerateColors) field.colors = colourTable(field.bandColours, n);
    field.levels.resize(static_cast<std::size_t>(n));
    const float top = bandHigh(field);
    if (field.bandRule == BandRule::Quantile && n > 0) {
        const std::vector<float> sorted = sortedMagnitudes(field, bandLow(field), top);
        // With no magnitude to take quantiles from, control falls through to the equal-width
        // levels at the end.
        if (!sorted.empty()) {
            for (int k = 0; k < n; ++k) {
                // With ten magnitudes and n = 4 the levels are those at indices 2, 4, 6 and 8.
                // With fewer magnitudes than bands some levels repeat, and the bands between equal
                // levels stay empty.
                const std::size_t at = static_cast<std::size_t>(k + 1) * sorted.size() /
                                       static_cast<std::size_t>(n + 1);
                field.levels[static_cast<std::size_t>(k)] = sorted[std::min(at, sorted.size() - 1)];
            }
            return;
        }
    }
    if (field.bandRule == BandRule::Log && n > 0) {
        float low = bandLow(field);
        // Written as a negation so that a NaN low end is replaced as well.
        if (!(low > 0.0f)) {
            // The least positive magnitude.
            const std::vector<float> sorted =
                sortedMagnitudes(field, std::numeric_limits<float>::denorm_min(), top);
            low = sorted.empty() ? 0.0f : sorted.front();
        }
        // A logarithm needs a positive low end, and the steps need a finite top above it;
        // otherwise the equal-width levels below are used. From 1 to 1000 with n = 2 the step is
        // the logarithm of 10, and the levels are 10 and 100.
        if (low > 0.0f && std::isfinite(top) && top > low) {
            const double logLow = std::log(double{low});
            const double step = (std::log(double{top}) - logLow) / (n + 1);
            for (int k = 0; k < n; ++k)
                field.levels[static_cast<std::size_t>(k)] =
                    static_cast<float>(std::exp(logLow + step * (k + 1)));
            return;
        }
    }
    const double low = bandLow(field);
    // From 0 to 10 with n = 4 the width is 2 and the levels are 2, 4, 6 and 8; the two ends
    // themselves are not levels.
    const double width = (double{top} - low) / (n + 1);
    for (int k = 0; k < n; ++k) {
        field.levels[static_cast<std::size_t>(k)] = static_cast<float>(width * (k + 1) + low);
    }
}

int bandOf(const VectorField& field, float m) {
    return BandScale(field).bandOf(m);
}

}  // namespace quivera

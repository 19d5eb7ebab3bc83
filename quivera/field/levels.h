#pragma once
// Levels between the magnitude bands, the generated colour table, and the band of a
// magnitude.

#include <vector>

#include "platform/gdi/color.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// Recomputes field.levels from the magnitude range: levelCount levels cutting
// [minMagnitude, maxMagnitude] (or the fixed range) into levelCount+1 bands by the field's
// rule: of equal width; evenly in log magnitude from the least positive magnitude (or the
// range's low end when positive) to the top, as linear when there is no positive range;
// or at the quantiles of the visible finite magnitudes (within the fixed range), an equal
// share of the arrows in each band. With regenerateColors, also replaces field.colors by
// generateColorTable(levelCount), or the field's colour map sampled at levelCount+1 points.
// levelCount must lie in 0..kMaxLevelCount.
void updateLevels(VectorField& field, bool regenerateColors);

// The generated colour table for n levels: n+1 colours from a small cube of channel
// values, ordered by red + green + blue (darkest first).
std::vector<gdi::ColorWord> generateColorTable(int levelCount);

// Numbers of red, green and blue values the generated table draws from for n levels.
struct ChannelCounts {
    int red;
    int green;
    int blue;
};
ChannelCounts channelCountsFor(int levelCount);

// The band 0..levelCount that magnitude m falls in: floor((m - minMagnitude) /
// (maxMagnitude - minMagnitude) x (levelCount + 1)) held to 0..levelCount; 0 when the
// range is empty or not finite, or m is NaN.
int bandOf(const VectorField& field, float m);

// bandOf for many magnitudes of one field, with the same arithmetic and results, taken
// apart once: drawing calls it for every arrow.
class BandScale {
public:
    explicit BandScale(const VectorField& field)
        : low_(field.fixedRange ? field.rangeLow : field.minMagnitude),
          range_(double{field.fixedRange ? field.rangeHigh : field.maxMagnitude} - low_),
          bands_(field.levelCount + 1),
          top_(field.levelCount),
          searched_(field.bandRule != BandRule::Linear),
          levels_(searched_ ? &field.levels : nullptr) {}

    int bandOf(float m) const {
        if (searched_) return searchedBand(m);
        const double q = (double{m} - low_) / range_ * bands_;
        // floor(q) is a 32-bit integer exactly when INT_MIN <= q < INT_MAX + 1; NaN,
        // infinite and out-of-range quotients count as the most negative integer.
        if (!(q >= kLowest && q < kBeyondHighest)) return 0;
        int band = static_cast<int>(q);
        if (band > q) --band;  // floor of a negative quotient
        if (band < 0) return 0;
        return band > top_ ? top_ : band;
    }
    // bandOf of count magnitudes in one loop, whose divisions overlap.
    void bandsOf(const float* magnitudes, int count, int* bands) const {
        for (int j = 0; j < count; ++j) bands[j] = bandOf(magnitudes[j]);
    }

private:
    // Log and quantile levels are not evenly spaced: the band is the number of levels at
    // or below m (NaN: band 0).
    int searchedBand(float m) const;

    static constexpr double kLowest = -2147483648.0;
    static constexpr double kBeyondHighest = 2147483648.0;

    double low_;
    double range_;
    double bands_;
    int top_;
    bool searched_;
    const std::vector<float>* levels_;
};

// The ends of the range the levels cut: the fixed range, or the magnitudes' own.
float bandLow(const VectorField& field);
float bandHigh(const VectorField& field);

}  // namespace quivera

#pragma once
// Levels between the magnitude bands, the generated colour table, and the band of a
// magnitude.

#include <vector>

#include "platform/gdi/color.h"
#include "quivera/field/vector_field.h"

namespace quivera {

// Recomputes field.levels from the magnitude range: levelCount levels cutting
// [minMagnitude, maxMagnitude] into levelCount+1 bands of equal width. With
// regenerateColors, also replaces field.colors by generateColorTable(levelCount).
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

// The band 0..levelCount that magnitude m falls in; 0 when the range is empty or not
// finite, or m is NaN.
int bandOf(const VectorField& field, float m);

}  // namespace quivera

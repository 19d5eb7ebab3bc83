#include "quivera/field/levels.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace quivera {
namespace {

int colorSum(gdi::ColorWord c) {
    return gdi::redOf(c) + gdi::greenOf(c) + gdi::blueOf(c);
}

// Value k of a channel with count values spread evenly over 0..255, truncated.
int channelValue(int k, int count) {
    return count == 1 ? 0 : k * 255 / (count - 1);
}

}  // namespace

ChannelCounts channelCountsFor(int levelCount) {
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
            if (colorSum(colors[j]) > colorSum(colors[j + 1])) {
                std::swap(colors[j], colors[j + 1]);
                swapped = true;
            }
        }
    }
    return colors;
}

void updateLevels(VectorField& field, bool regenerateColors) {
    const int n = std::clamp<int>(field.levelCount, 0, kMaxLevelCount);
    if (regenerateColors) field.colors = generateColorTable(n);
    field.levels.resize(static_cast<std::size_t>(n));
    const double low = field.minMagnitude;
    const double width = (double{field.maxMagnitude} - low) / (n + 1);
    for (int k = 0; k < n; ++k) {
        field.levels[static_cast<std::size_t>(k)] = static_cast<float>(width * (k + 1) + low);
    }
}

int bandOf(const VectorField& field, float m) {
    return BandScale(field).bandOf(m);
}

}  // namespace quivera

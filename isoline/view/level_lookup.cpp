/*
 * Turns the levels into a running maximum that a binary search can rely on, and derives their mean
 * spacing when the range allows it.
 */
#include "isoline/view/level_lookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace isoline {

LevelLookup::LevelLookup(std::span<const float> levels) {
    ceiling.reserve(levels.size());
    float highest = -std::numeric_limits<float>::infinity();
    for (const float level : levels) {
        // Levels 1, 3, 2 are stored as 1, 3, 3; a NaN fails the comparison and repeats the maximum
        // so far.
        if (level > highest) highest = level;
        ceiling.push_back(highest);
    }
    if (ceiling.size() >= 2) {
        const double range = static_cast<double>(ceiling.back()) - ceiling.front();
        // Keeps the division below away from a zero or infinite range.
        if (std::isfinite(range) && range > 0.0) {
            base = ceiling.front();
            inverseSpacing = static_cast<double>(ceiling.size() - 1) / range;
        }
    }
}

int LevelLookup::search(float v) const {
    // Counts the stored levels not above v: with 1, 2, 3 a value of 2 gives 2.
    return static_cast<int>(std::upper_bound(ceiling.begin(), ceiling.end(), v) - ceiling.begin());
}

}  // namespace isoline

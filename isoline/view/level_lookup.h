#pragma once

#include <limits>
#include <span>
#include <vector>

// Glossary:
//   level        one of n values that split the colours: colour i belongs to the values v
//                with levels[i - 1] <= v < levels[i]
//   colour index the first i with levels[i] > v, or n when there is none
//
// The map asks for the colour index of every pixel, so the answer must not come from a scan
// of the levels. The running maximum of the levels is non-decreasing, and it exceeds v first
// exactly where the levels themselves first exceed v, so a binary search on it answers for
// levels in any order (NaN levels never exceed anything). The colour scale's levels are
// evenly spaced: a guess from the spacing is checked against the two neighbours and is almost
// always right, and the search settles the rest.

namespace isoline {

class LevelLookup {
public:
    explicit LevelLookup(std::span<const float> levels);

    int indexOf(float v) const {
        const int n = static_cast<int>(ceiling.size());
        const double d = (static_cast<double>(v) - base) * inverseSpacing;
        int k = 0;
        if (d >= n) {
            k = n;
        } else if (d >= 0) {
            k = static_cast<int>(d) + 1;
            if (k > n) k = n;
        }
        if ((k == 0 || ceiling[k - 1] <= v) && (k == n || v < ceiling[k])) {
            return k;
        }
        return search(v);
    }

    // The values with colour index i (0 .. n) form the interval [lowOf(i), highOf(i)): below
    // the running maximum of the levels up to i and not below the one before it.
    float lowOf(int i) const {
        return i == 0 ? -std::numeric_limits<float>::infinity() : ceiling[i - 1];
    }
    float highOf(int i) const {
        return i == static_cast<int>(ceiling.size()) ? std::numeric_limits<float>::infinity()
                                                     : ceiling[i];
    }

private:
    int search(float v) const;

    std::vector<float> ceiling;   // ceiling[i] = the largest of levels[0..i]
    double base = 0.0;            // ceiling[0]
    double inverseSpacing = 0.0;  // levels per unit of value, 0 when no guess is possible
};

}  // namespace isoline

#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/gdi/colour_maps.h"
#include "terrava/model/grid_function.h"

// The two colourings of a value, inline so that the map images, which colour
// millions of pixels, run the very same arithmetic as steppedColor and
// blendedColor, with what depends only on the grid worked out once.
namespace terrava {

// The first k in [0, count) with v < bound(k), or count when there is none;
// bound(k) must not decrease with k. hint is where the previous search ended:
// neighbouring pixels mostly share a band, and a hint that is right costs two
// comparisons instead of a search with hard-to-predict branches. The answer
// does not depend on the hint.
template <typename Bound>
inline int firstBandAbove(double v, int count, Bound bound, int& hint) {
    const int k = hint;
    if ((k == count || v < bound(k)) && (k == 0 || !(v < bound(k - 1)))) return k;
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (v < bound(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    hint = low;
    return low;
}

// blended for n values of one fading band whose upper middle is m: colours a (three channels)
// fading into a + d. Defined beside the map images, built there for more than one processor.
void blendRun(const double* v, std::size_t n, double m, double twoH, const double* a,
              const double* d, gdi::ColorWord* out);

class BandColoring {
public:
    explicit BandColoring(const GridFunction& g)
        : levels_(g.levels.data()),
          colors_(g.colors.data()),
          last_(static_cast<int>(g.colors.size()) - 1),
          holes_(g.hasHoles) {
        count_ = std::max(0, std::min(static_cast<int>(g.levels.size()), last_));
        // A constant function has every level equal to its value; rounding in
        // the bilinear formula must not drop some of its pixels into the
        // lowest band, so it is shown all in the top colour (as is a NaN).
        flat_ = !(g.maxValue > g.minValue) || count_ == 0;
        if (!flat_) {
            h_ = (g.maxValue - g.minValue) / (2 * count_ + 2);  // half the level spacing
            twoH_ = 2 * h_;
            lowest_ = g.minValue + h_;
            highest_ = levels_[count_ - 1] + h_;
            middles_.resize(count_);
            for (int k = 0; k < count_; ++k) middles_[k] = levels_[k] + h_;
            rowsByRuns_ = ordered();
            base_.resize(static_cast<std::size_t>(count_) * 3);
            step_.resize(static_cast<std::size_t>(count_) * 3);
            for (int k = 0; k < count_; ++k) {
                const gdi::ColorWord a = colors_[k];
                const gdi::ColorWord b = colors_[k + 1];
                const int ca[3] = {gdi::redOf(a), gdi::greenOf(a), gdi::blueOf(a)};
                const int cb[3] = {gdi::redOf(b), gdi::greenOf(b), gdi::blueOf(b)};
                for (int c = 0; c < 3; ++c) {
                    base_[3 * k + c] = ca[c];
                    step_[3 * k + c] = cb[c] - ca[c];
                }
            }
        }
    }

    // colors[k] for the first k with v < levels[k]; colors[L] when there is none.
    // With holes, NaN (no data) is gdi::kNoDataColor in both colourings.
    gdi::ColorWord stepped(double v, int& hint) const {
        if (last_ < 0) return gdi::kBlack;
        if (holes_ && v != v) return gdi::kNoDataColor;
        if (flat_) return colors_[last_];
        const double* levels = levels_;
        return colors_[firstBandAbove(
            v, count_, [levels](int k) { return levels[k]; }, hint)];
    }

    // colors[k] at the middle of band k, fading linearly into colors[k + 1] at
    // the middle of band k + 1; flat below the lowest middle and above the highest.
    gdi::ColorWord blended(double v, int& hint) const {
        if (last_ < 0) return gdi::kBlack;
        if (holes_ && v != v) return gdi::kNoDataColor;
        if (flat_) return colors_[last_];
        if (v < lowest_) return colors_[0];
        if (v >= highest_) return colors_[last_];
        // middles_[k] is levels[k] + h, the middle of band k + 1.
        const double* middles = middles_.data();
        const int k = firstBandAbove(
            v, count_, [middles](int i) { return middles[i]; }, hint);
        if (k == count_) return colors_[last_];
        const double t = 1 - (middles[k] - v) / twoH_;
        const double* base = base_.data() + 3 * k;
        const double* step = step_.data() + 3 * k;
        return gdi::rgb(channel(base[0], step[0], t), channel(base[1], step[1], t),
                        channel(base[2], step[2], t));
    }

    // stepped and blended of n values in turn: the same words, found run by run. Along a
    // row of the map neighbouring values mostly share a band; while they stay in it the
    // stepped colour is one word and the blended colour one formula, whose pixels are
    // worked out together. A value that leaves the band finds its own the usual way.
    void steppedRow(const double* v, std::size_t n, gdi::ColorWord* out) const {
        if (!rowsByRuns_) {
            for (std::size_t i = 0; i < n; ++i) {
                int hint = 0;  // out of order, the answer would depend on it
                out[i] = stepped(v[i], hint);
            }
            return;
        }
        const double* levels = levels_;
        const int count = count_;
        double low = kInf;  // the band [low, high) and its colour; none yet
        double high = -kInf;
        gdi::ColorWord colour = 0;
        std::size_t i = 0;
        while (i < n) {
            const double x = v[i];
            if (!(x < low) && x < high) {
                out[i++] = colour;
                continue;
            }
            int hint = 0;
            out[i++] = stepped(x, hint);
            if (x != x) continue;
            // With the levels in order, the first k with x < levels[k] holds every value of
            // [levels[k - 1], levels[k]).
            low = hint == 0 ? -kInf : levels[hint - 1];
            high = hint == count ? kInf : levels[hint];
            colour = colors_[hint];
        }
    }

    void blendedRow(const double* v, std::size_t n, gdi::ColorWord* out) const {
        if (!rowsByRuns_) {
            for (std::size_t i = 0; i < n; ++i) {
                int hint = 0;  // out of order, the answer would depend on it
                out[i] = blended(v[i], hint);
            }
            return;
        }
        const double* middles = middles_.data();
        const int count = count_;
        const double twoH = twoH_;
        std::size_t i = 0;
        while (i < n) {
            const double x = v[i];
            if (x < lowest_ || x >= highest_ || x != x) {
                int hint = 0;
                out[i++] = blended(x, hint);
                continue;
            }
            // The first k with x < middles[k]: every value of [middles[k - 1], middles[k])
            // (from lowest_ for k = 0) fades between colors[k] and colors[k + 1].
            int k = 0;
            firstBandAbove(
                x, count, [middles](int j) { return middles[j]; }, k);
            const double low = k == 0 ? lowest_ : middles[k - 1];
            const double high = middles[k];
            std::size_t end = i + 1;
            while (end < n && !(v[end] < low) && v[end] < high) ++end;
            blendRun(v + i, end - i, middles[k], twoH, base_.data() + 3 * k, step_.data() + 3 * k,
                     out + i);
            i = end;
        }
    }

    // Each channel: a + t * (b - a) + 0.5, truncated (the integers are exact as doubles).
    // t is held to [0, 1]: a raster's round levels leave its outer bands narrower or wider
    // than half a step, so a value there may lie past the fade (a data file's never does).
    static int channel(double a, double d, double t) {
        const double c = a + (t < 0 ? 0 : t > 1 ? 1 : t) * d + 0.5;
        return (c >= 0 && c < 256) ? static_cast<int>(c) : 0;
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    // Whether the levels and the middles are finite and never decrease (and the lowest
    // middle not below lowest_): then a band is an interval and the rows go by runs.
    bool ordered() const {
        if (!(twoH_ > 0) || !(twoH_ < kInf) || !(lowest_ > -kInf)) return false;
        double previousLevel = -kInf;
        double previousMiddle = lowest_;
        for (int k = 0; k < count_; ++k) {
            if (!(levels_[k] >= previousLevel) || !(levels_[k] < kInf)) return false;
            if (!(middles_[k] >= previousMiddle) || !(middles_[k] < kInf)) return false;
            previousLevel = levels_[k];
            previousMiddle = middles_[k];
        }
        return true;
    }

    const double* levels_;
    const gdi::ColorWord* colors_;
    int last_;       // index of the top colour, L; -1 without colours
    bool holes_;     // NaN is no data (gdi::kNoDataColor), not colors[L]
    int count_ = 0;  // levels in use
    bool flat_ = true;
    double h_ = 0;
    double twoH_ = 0;
    std::vector<double> middles_;  // levels[k] + h
    std::vector<double> base_;     // channels of colors[k], red, green, blue
    std::vector<double> step_;     // channels of colors[k + 1] minus those of colors[k]
    double lowest_ = 0;            // minValue + h: below it colors[0]
    double highest_ = 0;           // levels[L-1] + h: from it colors[L]
    bool rowsByRuns_ = false;      // see ordered()
};

}  // namespace terrava

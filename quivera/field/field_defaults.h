#pragma once
// The values a field starts with, and the limits every way of changing it keeps to.

#include <cstdint>

#include "quivera/formula/formula_node.h"  // kMaxFormulaLength

namespace quivera {

inline constexpr float kDefaultXMin = 0.0f;
inline constexpr float kDefaultXMax = 1.0f;
inline constexpr float kDefaultYMin = 0.0f;
inline constexpr float kDefaultYMax = 1.0f;
inline constexpr std::int16_t kDefaultXSteps = 30;
inline constexpr std::int16_t kDefaultYSteps = 20;
inline constexpr float kDefaultC0 = 0.75f;
inline constexpr std::int16_t kDefaultLevelCount = 9;
inline constexpr float kDefaultArrowDx = 0.3f;
inline constexpr float kDefaultArrowDy = 0.15f;
inline constexpr float kDefaultProbability = 1.0f;
inline constexpr float kDefaultLegendFraction = 0.05f;

// The X function is the one with the sine and the leading (unary) minus.
inline constexpr const char* kDefaultXFormula =
    "- (y - 0.5) * abs(sin(3 * arctg((y - 0.5) / (x - 0.51))))";
inline constexpr const char* kDefaultYFormula =
    "(x - 0.5) * abs(cos(2 * arctg((y - 0.5) / (x - 0.51))))";

inline constexpr int kMaxLevelCount = 99;
inline constexpr int kMaxGridSteps = 32767;  // grid counts are 16-bit
// The most grid points, (M + 1) x (N + 1): a grid's samples then take under 300 MB.
inline constexpr long kMaxGridPoints = 16'777'216;

// Whether a grid of xSteps x ySteps intervals has at most kMaxGridPoints points.
constexpr bool gridFits(long xSteps, long ySteps) {
    return (xSteps + 1) * (ySteps + 1) <= kMaxGridPoints;
}

}  // namespace quivera

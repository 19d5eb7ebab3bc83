#pragma once

#include <cstdint>

#include "platform/gdi/surface_limits.h"

// The largest sizes a data file may ask for. Larger requests are refused
// with a clear message before anything is allocated, so a hostile file can
// neither exhaust memory nor overflow a pixel or node count.
namespace terrava {

constexpr int kMaxDrawingSide = gdi::kMaxSurfaceSide;               // width or height
constexpr std::int64_t kMaxDrawingPixels = gdi::kMaxSurfacePixels;  // width * height
constexpr std::int64_t kMaxNodes = 16'777'216;                      // nodeCountX * nodeCountY
constexpr int kMaxLevels = 10'000;                                  // levels per file

// The limits one read applies; a caller may only lower them (a fuzzing run does,
// so that no input can make it allocate much).
struct GridLimits {
    int maxDrawingSide = kMaxDrawingSide;
    std::int64_t maxDrawingPixels = kMaxDrawingPixels;
    std::int64_t maxNodes = kMaxNodes;
    int maxLevels = kMaxLevels;
};

}  // namespace terrava

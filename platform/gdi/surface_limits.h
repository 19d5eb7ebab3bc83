#pragma once

#include <cstdint>

// The largest picture a program draws at a size that comes from outside (a data file, the
// --size option): each side at most kMaxSurfaceSide pixels and kMaxSurfacePixels in all. A
// larger request is refused with a message before anything is allocated, so no input can
// exhaust memory or overflow a pixel count.
namespace gdi {

inline constexpr int kMaxSurfaceSide = 16384;
inline constexpr std::int64_t kMaxSurfacePixels = 40'000'000;

// Whether a width x height picture is within the limits, each side at least 1 pixel.
constexpr bool withinSurfaceLimits(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

}  // namespace gdi

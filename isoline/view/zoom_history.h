#pragma once

#include <cstddef>
#include <vector>

#include "isoline/model/world_rect.h"

// The zoom history: the zoom windows of the mesh, oldest first, and the position of the one
// shown. A new window drops the ones after the shown one; Undo and Redo step through them.
// And the arithmetic of a zoom step, on world rectangles alone.
namespace isoline {

// Zoom+ moves each side inwards by this share of the size; Zoom- moves it outwards by five
// sixths. Both are single-precision factors.
inline constexpr float kZoomInFactor = 0.15f;
inline constexpr float kZoomOutFactor = 0.8333333f;

// One step of Zoom+ (direction > 0) or Zoom- (otherwise) from window: each side moved inwards
// by kZoomInFactor of the size, or outwards by kZoomOutFactor, in single precision. The mesh's
// setWindow clamps what reaches past the whole mesh.
WorldRect zoomedWindow(const WorldRect& window, int direction);
// The same step about the world point (x, y) (a wheel notch): the new size is zoomedWindow's,
// and the point keeps its share of the way across (the middle across a window of no size).
WorldRect zoomedAbout(const WorldRect& window, float x, float y, int direction);

// Adds rect after the shown entry, dropping any later ones, and makes it the shown one.
void pushZoomWindow(std::vector<WorldRect>& history, int& position, const WorldRect& rect);

// Whether the history can step back (direction -1) or forward (+1) from position.
bool canStepZoom(const std::vector<WorldRect>& history, int position, int direction);

// Steps back (-1) or forward (+1) when it can and returns the window now shown; null when it
// cannot step.
const WorldRect* stepZoom(const std::vector<WorldRect>& history, int& position, int direction);

}  // namespace isoline

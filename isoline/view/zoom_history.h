#pragma once

#include <cstddef>
#include <vector>

#include "isoline/model/world_rect.h"

// The zoom history: the zoom windows of the mesh, oldest first, and the position of the one
// shown. A new window drops the ones after the shown one; Undo and Redo step through them.
namespace isoline {

// Adds rect after the shown entry, dropping any later ones, and makes it the shown one.
void pushZoomWindow(std::vector<WorldRect>& history, int& position, const WorldRect& rect);

// Whether the history can step back (direction -1) or forward (+1) from position.
bool canStepZoom(const std::vector<WorldRect>& history, int position, int direction);

// Steps back (-1) or forward (+1) when it can and returns the window now shown; null when it
// cannot step.
const WorldRect* stepZoom(const std::vector<WorldRect>& history, int& position, int direction);

}  // namespace isoline

/*
 * Keeps the zoom windows in a vector owned by the caller, together with the index of the shown
 * one.
 */
#include "isoline/view/zoom_history.h"

namespace isoline {

void pushZoomWindow(std::vector<WorldRect>& history, int& position, const WorldRect& rect) {
    position += 1;
    // The resize both drops the later entries and makes the new slot; an empty history with
    // position -1 becomes one entry at 0.
    history.resize(static_cast<std::size_t>(position) + 1);
    history[static_cast<std::size_t>(position)] = rect;
}

bool canStepZoom(const std::vector<WorldRect>& history, int position, int direction) {
    return direction < 0 ? position > 0 : static_cast<std::size_t>(position) + 1 < history.size();
}

const WorldRect* stepZoom(const std::vector<WorldRect>& history, int& position, int direction) {
    if (!canStepZoom(history, position, direction)) return nullptr;
    position += direction < 0 ? -1 : 1;
    // The pointer refers into the vector, so a later push may invalidate it.
    return &history[static_cast<std::size_t>(position)];
}

}  // namespace isoline

/*
 * Keeps a list of zoom windows with a position in it, and computes the window of the next zoom
 * step. The caller owns both the list and the position; pushing and stepping keep the position on
 * the entry shown.
 */
#include "isoline/view/zoom_history.h"

namespace isoline {

void pushZoomWindow(std::vector<WorldRect>& history, int& position, const WorldRect& rect) {
    position += 1;
    // Resizing cuts off the later entries: with five entries and position 1, the new window
    // becomes entry 2 and the old entries 3 and 4 are gone.
    history.resize(static_cast<std::size_t>(position) + 1);
    history[static_cast<std::size_t>(position)] = rect;
}

bool canStepZoom(const std::vector<WorldRect>& history, int position, int direction) {
    return direction < 0 ? position > 0 : static_cast<std::size_t>(position) + 1 < history.size();
}

const WorldRect* stepZoom(const std::vector<WorldRect>& history, int& position, int direction) {
    if (!canStepZoom(history, position, direction)) return nullptr;
    position += direction < 0 ? -1 : 1;
    // Points into the vector, so a later push may invalidate it.
    return &history[static_cast<std::size_t>(position)];
}

WorldRect zoomedWindow(const WorldRect& b, int direction) {
    const float factor = direction > 0 ? kZoomInFactor : kZoomOutFactor;
    const float w = b.x1 - b.x0;
    const float h = b.y1 - b.y0;
    const float dx = w * factor;
    const float dy = h * factor;
    if (direction > 0) {
        return {b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
    }
    return {b.x0 - dx, b.y0 - dy, b.x1 + dx, b.y1 + dy};
}

WorldRect zoomedAbout(const WorldRect& b, float x, float y, int direction) {
    const float factor = direction > 0 ? kZoomInFactor : kZoomOutFactor;
    const float w = b.x1 - b.x0;
    const float h = b.y1 - b.y0;
    // A width of 100 becomes 70 going in and about 266.7 going out.
    const float width = direction > 0 ? w - 2 * (w * factor) : w + 2 * (w * factor);
    const float height = direction > 0 ? h - 2 * (h * factor) : h + 2 * (h * factor);
    const float shareX = w > 0 ? (x - b.x0) / w : 0.5f;
    const float shareY = h > 0 ? (y - b.y0) / h : 0.5f;
    // Zooming in on 0 to 100 about x = 25 gives 7.5 to 77.5, with 25 still a quarter across.
    const float x0 = x - shareX * width;
    const float y0 = y - shareY * height;
    return {x0, y0, x0 + width, y0 + height};
}

}  // namespace isoline

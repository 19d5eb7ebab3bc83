// The mouse over the Isoline view: the zoom drag with its rubber band (pressed, moved,
// released, cancelled or taken away), the position and value under the pointer, and the right
// click's extra isoline.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "isoline/view/isoline_view.h"
#include "isoline/view/view_transform.h"

namespace isoline {

namespace {

// A drag shorter than this many pixels in either direction does not zoom.
constexpr int kMinimumDrag = 2;

}  // namespace

// Both edges count as inside, so a press exactly on r.right or r.bottom is accepted. The position
// readout in OnMouseMove is stricter and leaves the border pixels out.
bool IsolineView::insideMapInclusive(int x, int y) const {
    const gdi::Rect& r = viewState.mapRect;
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

ActionResult IsolineView::OnLButtonDown(gdi::Point p) {
    const int x = p.x;
    const int y = p.y;
    if (isoview == nullptr || !insideMapInclusive(x, y)) {
        return {};
    }
    // The band starts with no size, so a press released without a move fails the kMinimumDrag test
    // and does not zoom.
    viewState.band = {x, y, x, y};
    viewState.dragging = true;
    // Drawing inverts the pixels under the band, so a second drawBand with the same coordinates
    // restores them. The band may therefore change only between an erasing and a drawing call.
    drawBand(screenSurface, viewState.band);
    return {.repaint = false,
            .damaged = bandArea(viewState.band),
            .status = {},
            .idleStatus = false,
            .message = {}};
}

ActionResult IsolineView::OnMouseMove(gdi::Point pointer) {
    const int x = pointer.x;
    const int y = pointer.y;
    if (isoview == nullptr) {
        return {};
    }
    ActionResult result;
    const Mesh* mesh = document.GetMesh();
    const gdi::Rect& r = viewState.mapRect;
    if (mesh != nullptr && r.left < x && x < r.right && r.top < y && y < r.bottom) {
        const ViewTransform t = mouseTransform(r, mesh->getBounds());
        const WorldPoint p = t.toWorld(x, y);
        result.status = positionText(p.x, p.y, mesh->valueAt(p.x, p.y), document.source(),
                                     {1.0 / t.scaleX, 1.0 / t.scaleY});
    }
    // The band follows the pointer even outside the map; the test above holds back only the status
    // text.
    if (viewState.dragging) {
        // Taken before the band changes, so that the damaged area covers both where the band was
        // and where it is now.
        const gdi::Rect before = bandArea(viewState.band);
        drawBand(screenSurface, viewState.band);
        // The end stays on the map: with left 10 and right 200, a pointer at 250 gives 200. The
        // inner max keeps the bounds in order, which std::clamp requires, even when right lies
        // below left.
        viewState.band.endX = std::clamp(x, r.left, std::max(r.left, r.right));
        viewState.band.endY = std::clamp(y, r.top, std::max(r.top, r.bottom));
        drawBand(screenSurface, viewState.band);
        result.damaged = unionOf(before, bandArea(viewState.band));
    }
    return result;
}

// The release point is not used. The zoom takes the end that the last OnMouseMove stored, which is
// already clamped to the map.
ActionResult IsolineView::OnLButtonUp(gdi::Point /*p*/) {
    if (!viewState.dragging) {
        return {};
    }
    // Cleared first, so a capture loss reported after the release finds no drag and cannot zoom a
    // second time.
    viewState.dragging = false;
    const RubberBand& b = viewState.band;
    const Mesh* mesh = document.GetMesh();
    if (mesh != nullptr && std::abs(b.endX - b.startX) >= kMinimumDrag &&
        std::abs(b.endY - b.startY) >= kMinimumDrag) {
        const ViewTransform t = mouseTransform(viewState.mapRect, mesh->getBounds());
        // Pixel y grows downwards, so the larger y belongs to the lower world edge. A drag from
        // (80, 20) to (30, 60) takes its lower left from (30, 60) and its upper right from (80,
        // 20), whichever way it was drawn.
        const WorldPoint lowerLeft =
            t.toWorld(std::min(b.startX, b.endX), std::max(b.startY, b.endY));
        const WorldPoint upperRight =
            t.toWorld(std::max(b.startX, b.endX), std::min(b.startY, b.endY));
        pushWindow({lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y});
    }
    // Needed after a drag too short to zoom as well, since nothing else here takes the band off
    // the surface.
    return redraw();
}

// Losing the mouse counts as a release and zooms to the band drawn so far; only OnCancelDrag drops
// it.
ActionResult IsolineView::OnCaptureLost() {
    return OnLButtonUp({viewState.band.endX, viewState.band.endY});
}

ActionResult IsolineView::OnRButtonUp(gdi::Point pointer) {
    const Mesh* mesh = document.GetMesh();
    if (isoview == nullptr || mesh == nullptr || !insideMapInclusive(pointer.x, pointer.y)) {
        return {};
    }
    const WorldPoint p =
        mouseTransform(viewState.mapRect, mesh->getBounds()).toWorld(pointer.x, pointer.y);
    const float value = mesh->valueAt(p.x, p.y);
    if (std::isnan(value)) {
        return {};  // a hole has no value to follow
    }
    return setExtraLevel(value);
}

ActionResult IsolineView::setExtraLevel(float value) {
    if (isoview == nullptr) {
        return {};
    }
    // A new level replaces the previous one, so the view holds at most one extra isoline.
    viewState.extraLevel = value;
    viewState.extraIsoline = true;
    return redraw();
}

ActionResult IsolineView::OnCancelDrag() {
    if (!viewState.dragging) {
        return {};
    }
    viewState.dragging = false;
    drawBand(screenSurface, viewState.band);  // inverted once more, the band is gone
    return {.repaint = false,
            .damaged = bandArea(viewState.band),
            .status = {},
            .idleStatus = false,
            .message = {}};
}

}  // namespace isoline

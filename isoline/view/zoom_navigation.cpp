// Zooming the Isoline view: the toolbar's Zoom+ and Zoom-, the wheel, a window given directly,
// and Undo and Redo through the history; each window is shown on the document's mesh.
#include <cstdlib>
#include <optional>
#include <utility>

#include "isoline/view/isoline_view.h"
#include "isoline/view/status_texts.h"
#include "isoline/view/view_transform.h"
#include "isoline/view/zoom_history.h"

namespace isoline {

void IsolineView::showWindow(WorldRect rect) {
    const Mesh* before = document.GetMesh();
    // Remembered because the mesh pointer alone may not show that the detail was read again.
    const int reads = document.detailReads();
    // With a reader set, a request is only handed over here, and its result arrives later through
    // takeWindowDetail. Without one, the document shows the window within this call.
    if (windowReader_) {
        if (std::optional<WindowDetailRequest> asked = document.chooseWindow(rect))
            windowReader_(std::move(*asked));
    } else {
        document.showWindow(rect);
    }
    Mesh* mesh = document.GetMesh();
    // A window read again in detail is another mesh: its relief is shaded anew.
    if (mesh != before || document.detailReads() != reads) relief_.clear();
    if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

ActionResult IsolineView::takeWindowDetail(WindowDetail&& detail) {
    // A detail the document does not take leaves the relief, the mesh and the status text alone.
    if (!document.takeWindow(std::move(detail))) return {};
    relief_.clear();
    if (isoview != nullptr) isoview->SetMesh(document.GetMesh());
    return withWindowStatus(redraw());
}

ActionResult IsolineView::withWindowStatus(ActionResult result) const {
    const std::string shown = document.awaitedWindow().empty()
                                  ? windowText(document.source())
                                  : readingWindowText(document.awaitedWindow());
    // An empty text keeps the status that the result already carries.
    if (!shown.empty()) result.status = shown;
    return result;
}

void IsolineView::pushWindow(const WorldRect& rect) {
    if (document.GetMesh() == nullptr) {
        return;
    }
    // The history stores the window as asked for, so stepping back to it later asks the document
    // for the same rectangle again.
    pushZoomWindow(viewState.history, viewState.historyPos, rect);
    showWindow(rect);
}

void IsolineView::zoom(int direction) {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    // Starts from the bounds the mesh has now, not from the history entry, which may differ from
    // them.
    pushWindow(zoomedWindow(mesh->getBounds(), direction));
}

void IsolineView::stepHistory(int direction) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    if (const WorldRect* shown = stepZoom(viewState.history, viewState.historyPos, direction)) {
        showWindow(*shown);
    } else if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

ActionResult IsolineView::zoomTo(const WorldRect& rect) {
    if (document.GetMesh() == nullptr) {
        return {};
    }
    pushWindow(rect);
    return withWindowStatus(redraw());
}

void IsolineView::zoomAbout(gdi::Point pointer, int direction) {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    const WorldRect b = mesh->getBounds();
    const WorldPoint p = mouseTransform(viewState.mapRect, b).toWorld(pointer.x, pointer.y);
    pushWindow(zoomedAbout(b, p.x, p.y, direction));
}

ActionResult IsolineView::OnMouseWheel(gdi::Point p, int notches) {
    // The wheel is ignored during a drag: the band is held in pixels, and a changed window would
    // give them other world positions at the release.
    if (isoview == nullptr || document.GetMesh() == nullptr || viewState.dragging || notches == 0 ||
        !insideMapInclusive(p.x, p.y)) {
        return {};
    }
    // Each notch is a history entry of its own, computed from the bounds the previous one left.
    // Three notches therefore take three steps back to undo, but are redrawn once.
    for (int step = 0; step < std::abs(notches); ++step) {
        zoomAbout(p, notches > 0 ? +1 : -1);
    }
    return withWindowStatus(redraw());
}

}  // namespace isoline

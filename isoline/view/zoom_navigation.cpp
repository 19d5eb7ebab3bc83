// Zooming the Isoline view: the toolbar's Zoom+ and Zoom-, the wheel, a window given directly,
// and Undo and Redo through the history; each window is shown on the document's mesh.
#include <cstdlib>

#include "isoline/view/isoline_view.h"
#include "isoline/view/view_transform.h"
#include "isoline/view/zoom_history.h"

namespace isoline {

void IsolineView::pushWindow(const WorldRect& rect) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    pushZoomWindow(viewState.history, viewState.historyPos, rect);
    WorldRect clamped = rect;
    mesh->setWindow(clamped);
    if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

void IsolineView::zoom(int direction) {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    pushWindow(zoomedWindow(mesh->getBounds(), direction));
}

void IsolineView::stepHistory(int direction) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    if (const WorldRect* shown = stepZoom(viewState.history, viewState.historyPos, direction)) {
        WorldRect rect = *shown;
        mesh->setWindow(rect);
    }
    if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

ActionResult IsolineView::zoomTo(const WorldRect& rect) {
    if (document.GetMesh() == nullptr) {
        return {};
    }
    pushWindow(rect);
    return redraw();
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
    if (isoview == nullptr || document.GetMesh() == nullptr || viewState.dragging || notches == 0 ||
        !insideMapInclusive(p.x, p.y)) {
        return {};
    }
    for (int step = 0; step < std::abs(notches); ++step) {
        zoomAbout(p, notches > 0 ? +1 : -1);
    }
    return redraw();
}

}  // namespace isoline

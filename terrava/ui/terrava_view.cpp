/*
 * Puts a scrolling canvas into the main window and connects it to a terrava::DocumentView made
 * from the document's core. Mouse events and menu commands become actions on the view state; apply
 * invalidates the canvas when an action asks for it, and the canvas then calls back into
 * paintPicture for the area to show. Updates from the document set the scroll sizes again and
 * repaint.
 */
#include "terrava/ui/terrava_view.h"

#include <wx/app.h>

#include "platform/app/command_table.h"
#include "platform/app/single_doc_manager.h"
#include "platform/app/surface_image.h"
#include "platform/gdi/painter.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/view/picture.h"
#include "terrava/view/view_actions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaView, app::SingleView);

CTerravaView::~CTerravaView() {
    // The canvas is a child of the frame, yet its picture source and mouse handlers point to this
    // view, so it must not outlive it. Destroy is wx's way to delete a window.
    if (canvas_) canvas_->Destroy();
}

bool CTerravaView::OnCreate(wxDocument* doc, long flags) {
    if (!app::SingleView::OnCreate(doc, flags)) return false;
    CTerravaDoc* terravaDoc = document();
    if (!terravaDoc) return false;
    // The single view lives in the main window for the whole run.
    wxWindow* frame = wxTheApp->GetTopWindow();
    // The canvas needs a parent window, so creation fails when the application has no top window
    // yet.
    if (!frame) return false;
    view_ = std::make_unique<terrava::DocumentView>(terravaDoc->core());
    SetFrame(frame);
    // Not deleted by hand: a wx parent owns its child windows, and the destructor uses Destroy.
    canvas_ = new app::SurfaceCanvas(frame);
    canvas_->setPictureSource([this](const gdi::Rect& area) { return paintPicture(area); });
    canvas_->Bind(wxEVT_MOTION, &CTerravaView::OnMouseMove, this);
    canvas_->Bind(wxEVT_LEFT_DOWN, &CTerravaView::OnLButtonDown, this);
    canvas_->Bind(wxEVT_RIGHT_DOWN, &CTerravaView::OnRButtonDown, this);
    frame->SendSizeEvent();  // the canvas fills the frame's client area
    bindCommands();
    // Makes this the document manager's current view, the one wx offers menu commands to, so it
    // comes after the handlers are bound.
    Activate(true);
    return true;
}

bool CTerravaView::OnClose(bool deleteWindow) {
    if (!app::SingleView::OnClose(deleteWindow)) return false;
    // Only after the base class has agreed to close; a refused close leaves the view active.
    Activate(false);
    return true;
}

CTerravaDoc* CTerravaView::document() const {
    return dynamic_cast<CTerravaDoc*>(GetDocument());
}

void CTerravaView::bindCommands() {
    for (const terrava::ViewSwitch& s : terrava::viewSwitches()) {
        const int id = app::programCommandId(s.command);
        // flag is a pointer to a member of the view state and is copied into the lambda. The check
        // mark below reads the same member, so it follows the switch without further work.
        Bind(
            wxEVT_MENU,
            [this, flag = s.flag](wxCommandEvent&) { apply(terrava::toggleSwitch(state(), flag)); },
            id);
        app::bindCheck(*this, id, [this, flag = s.flag] { return state().*flag; });
    }
    // Always enabled and never checked, so it has no update handler.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(terrava::eraseUserIsolines(state())); },
        app::programCommandId(terrava::kEraseUserIsolinesCommand));
}

void CTerravaView::apply(const terrava::ActionResult& result) {
    // Only the repaint request is used here.
    if (result.repaint) invalidate();
}

void CTerravaView::invalidate() {
    if (canvas_) canvas_->invalidate();
}

void CTerravaView::OnUpdate(wxView* sender, wxObject* hint) {
    if (app::isInitialUpdate(hint))
        OnInitialUpdate();
    else
        app::SingleView::OnUpdate(sender, hint);
    invalidate();
}

void CTerravaView::OnInitialUpdate() {
    if (!view_) return;
    const terrava::ScrollSizes sizes = terrava::scrollSizesOf(view_->grid());
    // Sizes depend on the grid, so they are set again at each initial update.
    if (canvas_) canvas_->setScrollSizes(sizes.total, sizes.page, sizes.line);
    invalidate();
}

const gdi::Surface* CTerravaView::paintPicture(const gdi::Rect& area) {
    // Null (the canvas shows white) without a view or without memory.
    return view_ ? view_->paintPicture(area) : nullptr;
}

// The canvas paints through its picture source; this is the way onto a device context supplied by
// the caller. It draws the whole picture from its top left corner, whatever the scroll position.
void CTerravaView::OnDraw(wxDC* dc) {
    if (!dc || !view_) return;
    const gdi::Rect whole{0, 0, view_->grid().windowWidth, view_->grid().windowHeight};
    if (const gdi::Surface* picture = paintPicture(whole))
        app::drawSurface(*dc, *picture, whole, wxPoint(0, 0));
}

gdi::Point CTerravaView::drawingPointOf(const wxMouseEvent& event) const {
    // Mouse events count from the corner of the visible part, so the scroll position is needed to
    // find the point in the drawing. canvas_ is used untested because the callers are handlers
    // bound to that canvas.
    return terrava::drawingPointOf({event.GetX(), event.GetY()}, canvas_->scrollPosition());
}

void CTerravaView::OnMouseMove(wxMouseEvent& event) {
    apply(terrava::movePointer(state(), drawingPointOf(event)));
    event.Skip();
}

void CTerravaView::OnLButtonDown(wxMouseEvent& event) {
    if (view_) apply(view_->leftButtonDown(drawingPointOf(event)));
    // Skipped so that wx still does its own work for the press, such as setting the focus.
    event.Skip();
}

void CTerravaView::OnRButtonDown(wxMouseEvent& event) {
    apply(terrava::rightButtonDown(state()));
    event.Skip();
}

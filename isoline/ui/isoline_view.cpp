#include "isoline/ui/isoline_view.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>

#include "isoline/ui/isoline_doc.h"
#include "isoline/ui/shell_resources.h"
#include "isoline/view/isoline_export.h"
#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"
#include "platform/app/surface_image.h"

wxIMPLEMENT_DYNAMIC_CLASS(CIsoline_View, app::SingleView);

namespace {

// The pixels a band covers, its outline included.
wxRect bandArea(const isoline::RubberBand& b) {
    const int left = std::min(b.startX, b.endX);
    const int top = std::min(b.startY, b.endY);
    return wxRect(left, top, std::max(b.startX, b.endX) - left + 1,
                  std::max(b.startY, b.endY) - top + 1);
}

}  // namespace

CIsoline_View::~CIsoline_View() {
    if (canvas_) canvas_->Destroy();
}

bool CIsoline_View::OnCreate(wxDocument* doc, long flags) {
    if (!app::SingleView::OnCreate(doc, flags)) return false;
    CIsoline_Doc* isolineDoc = document();
    // The single view lives in the main window for the whole run.
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (!isolineDoc || !frame) return false;
    state_ = std::make_unique<isoline::IsolineView>(isolineDoc->core());
    SetFrame(frame);
    canvas_ = new app::SurfaceCanvas(frame, app::CanvasSizing::Fit);
    canvas_->setPictureSource([this](const gdi::Rect&) { return picture(); });
    canvas_->setResizeHook(
        [this](gdi::Size client) { apply(state_->OnSize(client.width, client.height)); });
    canvas_->Bind(wxEVT_LEFT_DOWN, &CIsoline_View::OnLButtonDown, this);
    canvas_->Bind(wxEVT_LEFT_UP, &CIsoline_View::OnLButtonUp, this);
    canvas_->Bind(wxEVT_MOTION, &CIsoline_View::OnMouseMove, this);
    canvas_->Bind(wxEVT_RIGHT_UP, &CIsoline_View::OnRButtonUp, this);
    canvas_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CIsoline_View::OnCaptureLost, this);
    frame->SendSizeEvent();  // the canvas fills the frame's client area
    bindCommands();
    Activate(true);
    return true;
}

bool CIsoline_View::OnClose(bool deleteWindow) {
    if (!app::SingleView::OnClose(deleteWindow)) return false;
    Activate(false);
    return true;
}

CIsoline_Doc* CIsoline_View::document() const {
    return dynamic_cast<CIsoline_Doc*>(GetDocument());
}

void CIsoline_View::bindCommands() {
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            app::exportPicture(GetFrame(), [this](const std::string& path) {
                return isoline::writePictureFile(*state_, path);
            });
        },
        app::kIdExportPicture);
    for (const isoline::CommandText& text : isoline::viewCommands()) {
        const isoline::IsolineCommand command = text.id;
        const int id = isoline::windowIdOf(command);
        Bind(
            wxEVT_MENU, [this, command](wxCommandEvent&) { apply(state_->OnCommand(command)); },
            id);
        auto state = [this, command] {
            const isoline::CommandState s = state_->commandState(command);
            return app::CommandState{s.enabled, s.checked};
        };
        const app::Command* c = app::findCommand(isoline::shellCommands(), id);
        if (c && c->checkable)
            app::bindState(*this, id, state);
        else
            app::bindEnable(*this, id, [state] { return state().enabled; });
    }
}

void CIsoline_View::OnUpdate(wxView* sender, wxObject* hint) {
    app::SingleView::OnUpdate(sender, hint);
    if (canvas_) canvas_->invalidate();
}

const gdi::Surface* CIsoline_View::picture() {
    if (!state_) return nullptr;
    // Mid-drag the window shows the band on the last picture, unless the picture changed.
    if (state_->state().dragging && !state_->state().needsRender) return &state_->screen();
    return &state_->OnDraw();
}

void CIsoline_View::OnDraw(wxDC* dc) {
    const gdi::Surface* surface = picture();
    if (dc && surface) app::drawSurface(*dc, *surface, surface->bounds(), wxPoint(0, 0));
}

void CIsoline_View::apply(const isoline::ActionResult& result,
                          const isoline::RubberBand* bandBefore) {
    if (!result.status.empty()) {
        if (auto* frame = dynamic_cast<wxFrame*>(GetFrame()))
            frame->SetStatusText(wxString::FromUTF8(result.status), 0);
    }
    if (!canvas_) return;
    if (result.repaint) {
        canvas_->invalidate();
    } else if (result.bandChanged) {
        wxRect area = bandArea(state_->state().band);
        if (bandBefore) area.Union(bandArea(*bandBefore));
        canvas_->RefreshRect(area, false);
    }
}

void CIsoline_View::OnLButtonDown(wxMouseEvent& event) {
    if (state_) {
        const gdi::Point p = canvas_->toDrawing(event.GetPosition());
        apply(state_->OnLButtonDown(p.x, p.y));
        if (state_->state().dragging && !canvas_->HasCapture()) canvas_->CaptureMouse();
    }
    event.Skip();
}

void CIsoline_View::OnMouseMove(wxMouseEvent& event) {
    if (state_) {
        const gdi::Point p = canvas_->toDrawing(event.GetPosition());
        const isoline::RubberBand before = state_->state().band;
        apply(state_->OnMouseMove(p.x, p.y), &before);
    }
    event.Skip();
}

void CIsoline_View::OnLButtonUp(wxMouseEvent& event) {
    if (canvas_->HasCapture()) canvas_->ReleaseMouse();
    endDrag(canvas_->toDrawing(event.GetPosition()));
    event.Skip();
}

// The pointer was taken away mid-drag (another window grabbed it): the drag ends where the
// band ends, as if the button had come up there.
void CIsoline_View::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (state_) endDrag({state_->state().band.endX, state_->state().band.endY});
}

void CIsoline_View::endDrag(const gdi::Point& at) {
    if (state_) apply(state_->OnLButtonUp(at.x, at.y));
}

void CIsoline_View::OnRButtonUp(wxMouseEvent& event) {
    if (state_) {
        const gdi::Point p = canvas_->toDrawing(event.GetPosition());
        apply(state_->OnRButtonUp(p.x, p.y));
    }
    event.Skip();
}

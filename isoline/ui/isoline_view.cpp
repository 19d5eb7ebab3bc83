/*
 * Passes window events to the wx-free view and carries out its answers on the canvas. Mouse
 * positions are first turned into drawing coordinates; the view's handlers then return an
 * ActionResult, which apply() turns into status text, release of the mouse and repainting.
 * OnLButtonDown alone captures the mouse, while apply() and OnLButtonUp let it go. OnCreate comes
 * first, since it makes the view and binds the handlers.
 */
#include "isoline/ui/isoline_view.h"

#include <wx/frame.h>

#include "isoline/ui/isoline_commands.h"
#include "isoline/ui/isoline_doc.h"
#include "isoline/view/headless_export.h"
#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"

wxIMPLEMENT_DYNAMIC_CLASS(CIsoline_View, app::CanvasView);

bool CIsoline_View::OnCreate(wxDocument* doc, long flags) {
    auto* isolineDoc = dynamic_cast<CIsoline_Doc*>(doc);
    if (!isolineDoc) return false;
    // Made before the base class's OnCreate, so that a size or paint call arriving during it
    // already finds a view; the canvas is used only after that call has succeeded.
    view_ = std::make_unique<isoline::IsolineView>(isolineDoc->core());
    if (!app::CanvasView::OnCreate(doc, flags)) return false;
    canvas()->Bind(wxEVT_LEFT_DOWN, &CIsoline_View::OnLButtonDown, this);
    canvas()->Bind(wxEVT_LEFT_UP, &CIsoline_View::OnLButtonUp, this);
    canvas()->Bind(wxEVT_MOTION, &CIsoline_View::OnMouseMove, this);
    canvas()->Bind(wxEVT_RIGHT_UP, &CIsoline_View::OnRButtonUp, this);
    canvas()->Bind(wxEVT_MOUSEWHEEL, &CIsoline_View::OnMouseWheel, this);
    canvas()->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CIsoline_View::OnCaptureLost, this);
    canvas()->Bind(wxEVT_KEY_DOWN, &CIsoline_View::OnKeyDown, this);
    bindCommands();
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
                return isoline::writePictureFile(*view_, path);
            });
        },
        app::kIdExportPicture);
    for (const isoline::CommandText& text : isoline::viewCommands()) {
        // Copied out of the loop so that the handlers, which run long after it ends, hold their
        // own value.
        const isoline::IsolineCommand command = text.id;
        const int id = isoline::windowIdOf(command);
        Bind(
            wxEVT_MENU, [this, command](wxCommandEvent&) { apply(view_->OnCommand(command)); }, id);
        auto state = [this, command] {
            const isoline::CommandState s = view_->commandState(command);
            return app::CommandState{s.enabled, s.checked};
        };
        // The frame's table decides whether a command carries a check mark: a checkable one passes
        // on both states, the others only whether they are enabled.
        const app::Command* c = app::findCommand(isoline::isolineFrame().commands, id);
        if (c && c->checkable)
            app::bindState(*this, id, state);
        else
            app::bindEnable(*this, id, [state] { return state().enabled; });
    }
}

void CIsoline_View::OnUpdate(wxView* sender, wxObject* hint) {
    app::CanvasView::OnUpdate(sender, hint);
    // A raster read reduced says so in the status bar.
    CIsoline_Doc* doc = document();
    // The cast gives null for an update without a hint, so such an update repaints but leaves the
    // status text alone.
    if (dynamic_cast<CIsoline_MeshHint*>(hint) && doc) {
        // The last file's position and value are gone with it.
        const std::string loaded = doc->GetMesh() ? isoline::loadedText(doc->core().source()) : "";
        // No repaint is asked for here because invalidate() below follows in any case. With no
        // mesh, or no text for it, idleStatus brings back the idle text.
        apply({.repaint = false,
               .bandChanged = false,
               .status = loaded,
               .bandArea = {},
               .idleStatus = loaded.empty()});
    }
    invalidate();
}

void CIsoline_View::resized(gdi::Size client) {
    if (view_) apply(view_->OnSize(client.width, client.height));
}

const gdi::Surface* CIsoline_View::paintPicture(const gdi::Rect&) {
    return view_ ? &view_->shownPicture() : nullptr;
}

void CIsoline_View::apply(const isoline::ActionResult& result) {
    // An empty status without idleStatus leaves the pane as it is, so an action with nothing to
    // say doesn't wipe the last message.
    if (!result.status.empty() || result.idleStatus) {
        if (auto* frame = dynamic_cast<wxFrame*>(GetFrame())) {
            frame->SetStatusText(result.status.empty()
                                     ? wxString::FromUTF8(isoline::isolineFrame().idleText)
                                     : wxString::FromUTF8(result.status),
                                 0);
        }
    }
    if (!canvas()) return;
    // Checked after each action, whatever ended the drag, so the canvas doesn't keep the mouse
    // once the view has stopped wanting it.
    if (view_ && !view_->wantsMouseCapture() && canvas()->HasCapture()) canvas()->ReleaseMouse();
    if (result.repaint) {
        invalidate();
    } else if (result.bandChanged) {
        // A full repaint covers the band as well, so the smaller area is refreshed only without
        // one; false skips the background erase.
        const gdi::Rect& a = result.bandArea;
        canvas()->RefreshRect(wxRect(a.left, a.top, a.width(), a.height()), false);
    }
}

void CIsoline_View::OnLButtonDown(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = canvas()->toDrawing(event.GetPosition());
        apply(view_->OnLButtonDown(p.x, p.y));
        // The view decides whether the press starts a drag, so it's asked after the action. The
        // focus is needed for Escape to reach OnKeyDown.
        if (view_->wantsMouseCapture() && !canvas()->HasCapture()) {
            canvas()->CaptureMouse();
            canvas()->SetFocus();
        }
    }
    event.Skip();
}

void CIsoline_View::OnMouseMove(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = canvas()->toDrawing(event.GetPosition());
        apply(view_->OnMouseMove(p.x, p.y));
    }
    event.Skip();
}

void CIsoline_View::OnLButtonUp(wxMouseEvent& event) {
    if (canvas()->HasCapture()) canvas()->ReleaseMouse();
    if (view_) {
        const gdi::Point p = canvas()->toDrawing(event.GetPosition());
        apply(view_->OnLButtonUp(p.x, p.y));
    }
    event.Skip();
}

// wx requires a window that captures the mouse to handle this event. The capture is already gone
// by now, so only the view has to be told.
void CIsoline_View::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (view_) apply(view_->OnCaptureLost());
}

void CIsoline_View::OnRButtonUp(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = canvas()->toDrawing(event.GetPosition());
        apply(view_->OnRButtonUp(p.x, p.y));
    }
    event.Skip();
}

// Each whole notch of the wheel (a delta of rotation) is one step.
void CIsoline_View::OnMouseWheel(wxMouseEvent& event) {
    if (!view_ || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    // Guards the division below against a delta of zero. With a delta of 120, a rotation of 240
    // gives 2 steps and -120 gives -1.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const gdi::Point p = canvas()->toDrawing(event.GetPosition());
    apply(view_->OnMouseWheel(p.x, p.y, event.GetWheelRotation() / delta));
}

void CIsoline_View::OnKeyDown(wxKeyEvent& event) {
    // Escape is used up only while the view wants the mouse; otherwise it's skipped like other
    // keys and goes on to wx's normal handling.
    if (view_ && event.GetKeyCode() == WXK_ESCAPE && view_->wantsMouseCapture()) {
        apply(view_->OnCancelDrag());
        return;
    }
    event.Skip();
}

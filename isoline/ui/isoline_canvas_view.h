#pragma once

#include <wx/event.h>

#include <memory>

#include "isoline/view/isoline_view.h"
#include "platform/app/canvas_view.h"
#include "platform/app/step_control.h"

class CIsoline_Doc;

// The one view of Isoline: a canvas that fits the frame's client area and shows the wx-free
// view's surface. Every event goes to the wx-free view (isoline::IsolineView) in client
// pixels: size changes, paints, the mouse, the view commands and their enabled and checked
// states; the window only does what the answer asks (repaint, show the band, status text,
// hold the mouse during a drag).
//
// Painting copies the view's surface to the window in one block, with no background erase.
class CIsoline_View : public app::CanvasView {
public:
    CIsoline_View() : app::CanvasView(app::CanvasSizing::Fit) {}

    bool OnCreate(wxDocument* doc, long flags) override;
    // A mesh hint or the framework's initial update: the wx-free view has heard the document
    // already; the window repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    CIsoline_Doc* document() const;
    // The wx-free view (made by OnCreate) and its state.
    isoline::IsolineView& view() { return *view_; }
    const isoline::IsolineViewState& state() const { return view_->state(); }

    // Mouse handlers, in window coordinates of the canvas.
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Escape on the canvas (which a drag gives the keyboard focus) cancels the drag.
    void OnKeyDown(wxKeyEvent& event);

    // The toolbar's step control (the step's number) and its date, or null.
    wxSpinCtrl* stepControl() const { return step_.control(); }
    wxStaticText* stepLabel() const { return step_.label(); }

protected:
    const gdi::Surface* paintPicture(const gdi::Rect& area) override;
    void resized(gdi::Size client) override;

private:
    void bindCommands();
    // The step control and the window's title follow the step shown.
    void addStepControl();
    void syncStep();
    // Does what the wx-free view asked after an action, and lets go of the mouse when the
    // view no longer wants it.
    void apply(const isoline::ActionResult& result);

    std::unique_ptr<isoline::IsolineView> view_;
    app::StepControl step_;

    wxDECLARE_DYNAMIC_CLASS(CIsoline_View);
};

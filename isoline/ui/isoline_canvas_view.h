#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <memory>
#include <optional>

#include "isoline/view/isoline_view.h"
#include "platform/app/canvas_view.h"
#include "platform/app/step_control.h"
#include "platform/base/background_work.h"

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
    CIsoline_View() : app::CanvasView(app::CanvasSizing::Fit), windowTimer_(this) {}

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
    // Whether a zoom window's detail is being read.
    bool readingWindowDetail() const { return windowRead_ != nullptr; }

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

    // A zoom window's detail is read on a thread of its own, one read at a time: a window
    // asked for meanwhile waits as the next (a newer one replaces it), and the timer looks
    // whether the read is done and hands it to the view, which drops it when stale.
    void readWindow(isoline::WindowDetailRequest asked);
    void pollWindowRead();

    std::unique_ptr<isoline::IsolineView> view_;
    app::StepControl step_;
    std::unique_ptr<base::BackgroundWork<isoline::WindowDetail>> windowRead_;
    std::optional<isoline::WindowDetailRequest> nextWindowRead_;
    wxTimer windowTimer_;

    wxDECLARE_DYNAMIC_CLASS(CIsoline_View);
};

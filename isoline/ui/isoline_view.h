#pragma once

#include <wx/event.h>

#include <memory>

#include "isoline/view/isoline_view.h"
#include "platform/app/single_view.h"
#include "platform/app/surface_canvas.h"

class CIsoline_Doc;

// The one view of Isoline: a canvas that fits the frame's client area and shows the wx-free
// view's surface. Every event goes to the wx-free view (isoline::IsolineView) in client
// pixels: size changes, paints, the mouse, the view commands and their enabled and checked
// states; the window only does what the answer asks (repaint, show the band, status text).
//
// Painting copies the view's surface to the window in one block, with no background erase.
// While a zoom drag is in progress the surface shown is the view's screen: the last picture
// with the rubber band inverted on it, so drawing the band twice removes it.
class CIsoline_View : public app::SingleView {
public:
    CIsoline_View() = default;
    ~CIsoline_View() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // A mesh hint or the framework's initial update: the wx-free view has heard the document
    // already; the window repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The view's picture onto dc.
    void OnDraw(wxDC* dc) override;

    CIsoline_Doc* document() const;
    // The wx-free view (null before creation).
    isoline::IsolineView* state() const { return state_.get(); }
    app::SurfaceCanvas* canvas() const { return canvas_; }

    // Mouse handlers, in window coordinates of the canvas.
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

private:
    void bindCommands();
    const gdi::Surface* picture();
    // Does what the wx-free view asked after an action. band: the band's area before it, to
    // be repainted together with its new area when only the band changed.
    void apply(const isoline::ActionResult& result,
               const isoline::RubberBand* bandBefore = nullptr);
    void endDrag(const gdi::Point& at);

    std::unique_ptr<isoline::IsolineView> state_;
    app::SurfaceCanvas* canvas_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CIsoline_View);
};

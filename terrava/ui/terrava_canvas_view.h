#pragma once

#include <memory>
#include <string>

#include "platform/app/canvas_view.h"
#include "platform/app/step_control.h"
#include "platform/gdi/surface.h"
#include "terrava/view/terrava_view.h"
#include "terrava/view/terrava_view_state.h"

class CTerravaDoc;

// The one view of Terrava in the window: a scrolling canvas that shows the
// picture of terrava::TerravaView, the display commands of "MyMenu" with
// their check marks, and the mouse. Each event becomes an action of the view
// layer with drawing coordinates; the window repaints when the action asks.
//
// Painting: every paint draws the whole invalid area into the document
// view's off-screen surface (the drawing, or the window when that is larger)
// and the canvas copies it to the window in one step; nothing is erased
// beforehand.
class CTerravaView : public app::CanvasView {
public:
    CTerravaView() : app::CanvasView(app::CanvasSizing::Scroll) {}

    bool OnCreate(wxDocument* doc, long flags) override;
    // The initial update (hint app::InitialUpdateHint) goes to OnInitialUpdate;
    // every update repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Sets the scroll sizes for the drawing. The document view has already
    // started afresh (user isolines emptied, map sized, images rebuilt): it
    // does so whenever the document changes.
    void OnInitialUpdate();

    // Brings the off-screen picture up to date over area (drawing
    // coordinates) and returns it; null without a document.
    const gdi::Surface* paintPicture(const gdi::Rect& area) override;

    CTerravaDoc* document() const;
    // The wx-free view and its state.
    terrava::TerravaView& view() { return *view_; }
    terrava::TerravaViewState& state() { return view_->state(); }

    // Mouse handlers, in window coordinates of the canvas.
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);

    // The toolbar's step control (the step's number) and its date, or null.
    wxSpinCtrl* stepControl() const { return step_.control(); }
    wxStaticText* stepLabel() const { return step_.label(); }

private:
    void bindCommands();
    // The step control and the window's title follow the step shown.
    void addStepControl();
    void syncStep();
    // Shows the action's status text, if any, and repaints when it asks for it.
    void apply(const terrava::ActionResult& result);

    std::unique_ptr<terrava::TerravaView> view_;
    app::StepControl step_;

    wxDECLARE_DYNAMIC_CLASS(CTerravaView);
};

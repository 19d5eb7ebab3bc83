#pragma once

#include <wx/docview.h>

#include <memory>
#include <string>

#include "platform/app/canvas_view.h"
#include "platform/gdi/surface.h"
#include "quivera/view/quivera_view.h"

class CQuiveraDoc;

// The one view of Quivera in the window: a canvas that fits the client area and shows
// the picture of quivera::QuiveraView. Each event becomes an action of that view with
// client pixels (left button down, moves, release, size; the three toolbar commands),
// and the window repaints at once when the action asks. Painting copies the view's
// picture to the window in one block; nothing is erased first. The same picture goes
// to the printer, scaled to the page.
class CQuiveraView : public app::CanvasView {
public:
    CQuiveraView() : app::CanvasView(app::CanvasSizing::Fit) {}

    bool OnCreate(wxDocument* doc, long flags) override;
    // Every update (a file opened, a new document) repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    CQuiveraDoc* document() const;
    // The wx-free view and its state.
    quivera::QuiveraView& view() { return *view_; }
    quivera::QuiveraViewState& state() { return view_->state(); }

    // The Parameters command (the toggles are the view's command table, viewSwitches()).
    void OnParameters(wxCommandEvent& event);

    // Mouse handlers, in client pixels of the canvas.
    void OnLButtonDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);

protected:
    // The picture of the client area; null without a view or without memory.
    const gdi::Surface* paintPicture(const gdi::Rect& area) override;
    // One page: the picture of the client area, scaled to the printable area.
    gdi::Surface printedPicture() override;
    // The canvas repaints after telling of a new size.
    void resized(gdi::Size client) override;

private:
    void bindCommands();
    // Repaints now (before the handler returns) when the action asks for it, and shows the
    // status it brings.
    void apply(const quivera::ActionResult& result);
    void showSamplingStatus(const std::string& text);

    std::unique_ptr<quivera::QuiveraView> view_;
    std::string shownStatus_;  // what the status bar shows now; empty: the idle prompt

    wxDECLARE_DYNAMIC_CLASS(CQuiveraView);
};

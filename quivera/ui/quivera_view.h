#pragma once

#include <wx/docview.h>

#include <memory>
#include <string>

#include "platform/app/single_view.h"
#include "platform/app/surface_canvas.h"
#include "platform/gdi/surface.h"
#include "quivera/view/quivera_view.h"

class CQuiveraDoc;

// The one view of Quivera in the window: a canvas that fits the client area and shows
// the picture of quivera::QuiveraView. Each event becomes an action of that view with
// client pixels (left button down, moves, release, size; the three toolbar commands),
// and the window repaints at once when the action asks. Painting copies the view's
// picture to the window in one block; nothing is erased first. The same picture goes
// to the printer, scaled to the page.
class CQuiveraView : public app::SingleView {
public:
    CQuiveraView() = default;
    ~CQuiveraView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // Every update (a file opened, a new document) repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Draws the picture onto dc at its top left corner.
    void OnDraw(wxDC* dc) override;
    // One page: the picture of the client area, scaled to the printable area.
    wxPrintout* OnCreatePrintout() override;

    CQuiveraDoc* document() const;
    quivera::QuiveraView& state() { return *view_; }
    app::SurfaceCanvas* canvas() const { return canvas_; }

    // The commands of the view.
    void OnParameters(wxCommandEvent& event);
    void OnGrayMode(wxCommandEvent& event);
    void OnSolidHead(wxCommandEvent& event);

    // Mouse handlers, in client pixels of the canvas.
    void OnLButtonDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);

private:
    void bindCommands();
    // Repaints now (before the handler returns) when the action asks for it.
    void apply(bool repaint);
    void showFieldNotice();
    // The picture of the client area; null without a view or without memory.
    const gdi::Surface* paintPicture();

    std::unique_ptr<quivera::QuiveraView> view_;
    app::SurfaceCanvas* canvas_ = nullptr;
    std::string shownNotice_;  // the field notice in the status bar now

    wxDECLARE_DYNAMIC_CLASS(CQuiveraView);
};

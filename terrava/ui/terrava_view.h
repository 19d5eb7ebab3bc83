#pragma once

#include "platform/app/single_view.h"
#include "platform/app/surface_canvas.h"
#include "platform/gdi/surface.h"
#include "terrava/ui/terrava_view_state.h"

class CTerravaDoc;

// The one view of Terrava: the drawing of the document's function on a
// scrolling canvas, the display commands of "MyMenu" with their check marks,
// and the mouse (readout position, left click adds the value under the
// pointer as a user isoline, right click takes the last one away).
//
// Painting: every paint draws the whole invalid area into one off-screen
// surface (the drawing, or the window when that is larger) and the canvas
// copies it to the window in one step; nothing is erased beforehand.
class CTerravaView : public app::SingleView {
public:
    CTerravaView() = default;
    ~CTerravaView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // The initial update (hint app::InitialUpdateHint) re-initialises the
    // view; any other update repaints it.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Draws the whole drawing onto dc (the canvas paints through paintPicture).
    void OnDraw(wxDC* dc) override;

    // Empties the user isolines, sizes the map from the drawing size, rebuilds
    // the map images and sets the scroll sizes.
    void OnInitialUpdate();

    // Brings the off-screen picture up to date over area (drawing
    // coordinates) and returns it; null without a document.
    const gdi::Surface* paintPicture(const gdi::Rect& area);

    CTerravaDoc* document() const;
    terrava::TerravaViewState& state() { return state_; }
    app::SurfaceCanvas* canvas() const { return canvas_; }
    // Marks the whole window for repainting.
    void invalidate();

    // Mouse handlers, in window coordinates of the canvas.
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);

private:
    void bindCommands();
    void toggle(bool terrava::TerravaViewState::*flag);

    terrava::TerravaViewState state_;
    app::SurfaceCanvas* canvas_ = nullptr;
    gdi::Surface picture_;  // off-screen buffer of the last paint

    wxDECLARE_DYNAMIC_CLASS(CTerravaView);
};

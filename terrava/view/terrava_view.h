#pragma once

#include <string>

#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/terrava_view_state.h"
#include "terrava/view/view_actions.h"

// The Terrava view of one document, without a window: it listens to the
// document and starts afresh (the initial update) whenever the document
// changes, so the window, the command line and the tests see the same state.
namespace terrava {

// A raster whose cells are narrower than this (in map pixels) opens without grid lines.
inline constexpr int kNarrowestGridCell = 4;

class TerravaView {
public:
    // Runs the initial update on the document's function, then listens to it.
    explicit TerravaView(TerravaDocument& document);
    // Stops listening.
    ~TerravaView();
    TerravaView(const TerravaView&) = delete;
    TerravaView& operator=(const TerravaView&) = delete;

    TerravaViewState& state() { return state_; }
    const TerravaViewState& state() const { return state_; }
    TerravaDocument& document() { return document_; }
    const GridFunction& grid() const { return document_.grid; }

    // Empties the user levels, sizes the map from the drawing, rebuilds the
    // map images and clears the document's freshlyLoaded. False when the
    // images could not be built (the map then stays white).
    bool initialUpdate();
    // Whether the last initial update had the memory for the map images.
    bool imagesBuilt() const { return imagesBuilt_; }
    // Runs the initial update a fresh load still waits for, then draws the
    // picture (see drawPicture).
    void draw(gdi::Painter& painter);
    // Brings the off-screen picture up to date over area (drawing coordinates)
    // and returns it: a surface covering the whole drawing (pictureSize) and
    // area, pixel (0, 0) at drawing point (0, 0). Null when there is no memory
    // for it.
    const gdi::Surface* paintPicture(const gdi::Rect& area);

    // The actions on this document's function (see view_actions.h).
    ActionResult OnLButtonDown(gdi::Point drawing) {
        return terrava::OnLButtonDown(state_, grid(), drawing);
    }
    // The pointer moved; for a raster the status bar follows it (pointerStatusText,
    // and off the map the reduction notice, or "Ready").
    ActionResult OnMouseMove(gdi::Point drawing);
    // View > Axes: inverts showAxes and sizes the map anew (sizeMap), the user levels
    // kept; repaints.
    ActionResult OnAxes();
    // The status bar's text after the document changed: a raster's reduction
    // notice ("FILE: read at 1:k: ..."), or "Ready".
    std::string statusAfterOpening() const;

private:
    // A raster opens with the grid lines off when a cell is narrower than
    // kNarrowestGridCell pixels either way; they stay as they are otherwise.
    void openedRaster();

    TerravaDocument& document_;
    TerravaViewState state_;
    bool imagesBuilt_ = false;
    gdi::Surface picture_;  // the off-screen picture of the last paint
};

}  // namespace terrava

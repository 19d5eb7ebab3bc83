#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "platform/raster/step_series.h"
#include "terrava/model/terrava_document.h"
#include "terrava/view/terrava_view_state.h"
#include "terrava/view/view_actions.h"

// The Terrava view of one document, without a window: it listens to the
// document and starts afresh (the initial update) whenever the document
// changes, so the window, the command line and the tests see the same state.
namespace terrava {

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

    // View > Next step (Page Down), Previous step (Page Up) and the toolbar's step
    // control: another band of the raster, the switches, user levels and (with Fixed
    // range) the range kept. Nothing happens beyond the first or last step, nor without
    // a raster of several. The status says "Step 2 of 64: 2024-09-12 06:00"; a step
    // that cannot be read says why and changes nothing.
    ActionResult OnNextStep() { return OnStep(document_.source.band + 1); }
    ActionResult OnPreviousStep() { return OnStep(document_.source.band - 1); }
    ActionResult OnStep(int band);
    // Whether there are steps to move through, and the shown one's words: "2024-09-12
    // 06:00", or "2 of 64" without a date.
    bool hasSteps() const { return document_.source.raster && document_.source.bandCount > 1; }
    std::string stepText() const;
    // View > Fixed range: inverts fixedRange. On: the range of every step (--range when
    // it was given) spreads the levels of every step; until the steps have all been read
    // (advanceRangeScan, while the window waits), each keeps its own. Off: each step its
    // own range again.
    ActionResult OnFixedRange();
    // Reads one more step for the range of all steps, if a scan is under way; at the last
    // one the range takes effect. The result's status tells the progress ("Range of all
    // steps: 12 of 64 read") and repaints at the end.
    ActionResult advanceRangeScan();
    bool scanningRange() const { return scan_ != nullptr; }
    // View > Levels...: a raster's levels by the rule and range given, the step shown again
    // (the user levels kept); a rule that gives no level is refused in a message, the
    // picture as it was. Only a raster has it (hasLevels).
    bool hasLevels() const { return document_.source.raster; }
    ActionResult OnLevels(const raster::LevelSettings& settings);

private:
    // A raster opens with the grid lines off; the Grid command shows them again.
    void openedRaster();

    // Shows the current step again with the range the switches ask for.
    ActionResult reshowStep();

    TerravaDocument& document_;
    TerravaViewState state_;
    std::unique_ptr<raster::StepRangeScan> scan_;  // the range of all steps, while it is read
    std::optional<raster::ValueRange> allSteps_;   // that range, once read
    bool imagesBuilt_ = false;
    gdi::Surface picture_;  // the off-screen picture of the last paint
};

}  // namespace terrava

/*
 * Keeps the view state and an off-screen picture in step with one document. Document changes
 * arrive through the observer set in the constructor, which reruns the initial update; commands
 * change a switch or ask the document for another step, and their ActionResult tells the window
 * what to repaint and say. The range of all steps is gathered piecemeal: OnFixedRange starts the
 * scan, repeated advanceRangeScan calls finish it, and the result goes to the document as
 * fixedRange. The document is held by reference and must outlive the view.
 */
#include "terrava/view/terrava_view.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "terrava/view/picture.h"
#include "terrava/view/view_text.h"

namespace terrava {

TerravaView::TerravaView(TerravaDocument& document) : document_(document) {
    initialUpdate();
    // The observer hears only later changes, so a raster already in the document is handled here.
    if (document_.source.raster) openedRaster();
    document_.setObserver([this](DocumentChange change) {
        if (change == DocumentChange::Stepped) {
            // Another step of the same raster: the map is rebuilt, the user levels stay.
            std::vector<double> kept = std::move(state_.userLevels);
            // initialUpdate empties userLevels, hence the move out before it and back after it.
            initialUpdate();
            state_.userLevels = std::move(kept);
            return;
        }
        initialUpdate();
        if (change == DocumentChange::Loaded) {
            // Both belong to the previous file; a leftover allSteps_ would make OnFixedRange
            // spread the new file's levels over the old range.
            scan_.reset();
            allSteps_.reset();
            if (document_.source.raster) openedRaster();
            // Fixed range stays on for the new file: its steps are read for their range.
            if (state_.fixedRange && hasSteps() && !document_.rasterOptions.style.range)
                scan_ = std::make_unique<raster::StepRangeScan>(document_.source.file,
                                                                document_.rasterRequest());
        }
    });
}

std::string TerravaView::stepText() const {
    const FunctionSource& s = document_.source;
    if (!s.stepDate.empty()) return s.stepDate;
    return std::to_string(s.band) + " of " + std::to_string(s.bandCount);
}

ActionResult TerravaView::OnStep(int band) {
    // OnNextStep and OnPreviousStep pass band + 1 or band - 1 unchecked, so on step 64 of 64 the
    // request for 65 ends here.
    if (!hasSteps() || band < 1 || band > document_.source.bandCount ||
        band == document_.source.band)
        return {};
    const LoadResult shown = document_.showStep(band);
    ActionResult result = view::repaintWhole();
    if (!shown.ok) {
        result.repaint = false;
        result.status = commandLineText(shown, document_.source.file);
        return result;
    }
    result.status = "Step " + std::to_string(document_.source.band) + " of " +
                    std::to_string(document_.source.bandCount) +
                    (document_.source.stepDate.empty() ? "" : ": " + document_.source.stepDate);
    return result;
}

ActionResult TerravaView::reshowStep() {
    if (!document_.source.raster) return view::repaintWhole();
    const int band = document_.source.band;
    // showStep reads the band again with the document's fixedRange.
    const LoadResult shown = document_.showStep(band);
    // Unlike in OnStep, the repaint stays on failure, because the switch has already changed. An
    // empty status means success, which advanceRangeScan relies on.
    ActionResult result = view::repaintWhole();
    if (!shown.ok) result.status = commandLineText(shown, document_.source.file);
    return result;
}

ActionResult TerravaView::OnFixedRange() {
    state_.fixedRange = !state_.fixedRange;
    if (!state_.fixedRange) {
        // An unfinished scan is dropped, but a finished allSteps_ stays, so switching on again
        // needs no second reading.
        scan_.reset();
        document_.fixedRange.reset();
        return reshowStep();
    }
    // A range given explicitly comes before the scanned one and needs no scan.
    if (document_.rasterOptions.style.range) {
        document_.fixedRange = document_.rasterOptions.style.range;
        return reshowStep();
    }
    if (allSteps_) {
        document_.fixedRange = allSteps_;
        return reshowStep();
    }
    if (!document_.source.raster) return view::repaintWhole();
    scan_ =
        std::make_unique<raster::StepRangeScan>(document_.source.file, document_.rasterRequest());
    return advanceRangeScan();
}

ActionResult TerravaView::advanceRangeScan() {
    ActionResult result;
    if (!scan_) return result;
    result.status = raster::advanceStepScan(scan_, allSteps_);
    // Either steps remain to be read, or the scan ended with a message. Only a finished scan
    // without one goes on to use allSteps_.
    if (scan_ || !result.status.empty()) return result;
    document_.fixedRange = allSteps_;
    result = reshowStep();
    if (result.status.empty()) {
        result.status = "Range of all steps: " + valueText(allSteps_->low) + " to " +
                        valueText(allSteps_->high);
    }
    return result;
}

ActionResult TerravaView::OnLevels(const raster::LevelSettings& settings) {
    if (!hasLevels()) return {};
    const LoadResult shown = document_.setLevels(settings);
    // A refusal returns before fixedRange is touched, and as a message rather than a status.
    if (!shown.ok) {
        ActionResult refused;
        refused.message = commandLineText(shown, document_.source.file);
        return refused;
    }
    // A fixed range of every step gives way to the range asked for.
    if (settings.range && state_.fixedRange) document_.fixedRange = settings.range;
    ActionResult result = view::repaintWhole();
    result.status = std::to_string(document_.grid.levelCount) + " levels";
    return result;
}

void TerravaView::openedRaster() {
    // A raster opens with its grid lines off: its cells are pixels of a picture, and lines
    // across them clutter the map (the Grid command shows them again).
    if (document_.grid.hasNodes()) state_.showGrid = false;
}

ActionResult TerravaView::OnMouseMove(gdi::Point drawing) {
    ActionResult result = terrava::OnMouseMove(state_, drawing);
    if (document_.source.raster) {
        result.status = pointerStatusText(document_.grid, state_, drawing);
        // Off the map the pointer text is empty; the opening text then replaces the last position
        // shown.
        if (result.status.empty()) result.status = statusAfterOpening();
    }
    return result;
}

ActionResult TerravaView::OnAxes() {
    state_.showAxes = !state_.showAxes;
    // sizeMap is called directly, since initialUpdate would also empty the user levels.
    imagesBuilt_ = sizeMap(document_.grid, state_);
    return view::repaintWhole();
}

std::string TerravaView::statusAfterOpening() const {
    const std::string notice = reductionNotice(document_.source, document_.grid);
    if (notice.empty()) return kReadyText;
    return std::filesystem::path(document_.source.file).filename().string() + ": " + notice;
}

TerravaView::~TerravaView() {
    // The observer captured this, so it must not stay in the document after the view is gone.
    document_.setObserver({});
}

bool TerravaView::initialUpdate() {
    document_.freshlyLoaded = false;
    imagesBuilt_ = terrava::initialUpdate(document_.grid, state_);
    return imagesBuilt_;
}

void TerravaView::draw(gdi::Painter& painter) {
    // This comes first because it resizes the map and builds images with the current relief,
    // leaving refreshMapImages nothing to rebuild unless the relief differs.
    if (document_.freshlyLoaded) initialUpdate();
    refreshMapImages(document_.grid, state_);
    drawPicture(painter, document_.grid, state_);
}

const gdi::Surface* TerravaView::paintPicture(const gdi::Rect& area) {
    const gdi::Size whole = pictureSize(document_.grid);
    // The area may reach past the drawing: with a drawing surface 701 wide and area.right 900, the
    // picture is 900 wide.
    const int width = std::max(whole.width, area.right);
    const int height = std::max(whole.height, area.bottom);
    if (picture_.width() != width || picture_.height() != height) {
        try {
            picture_ = gdi::Surface(width, height);
        } catch (const std::bad_alloc&) {
            // The throw skipped the assignment above, so picture_ would otherwise keep a surface
            // of the wrong size.
            picture_ = gdi::Surface();
            return nullptr;
        }
    }
    gdi::Painter painter(picture_);
    painter.setClip(area);
    draw(painter);
    // The view keeps ownership; the next call may paint over this surface or replace it.
    return &picture_;
}

}  // namespace terrava

#include "terrava/view/terrava_view.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "terrava/view/picture.h"

namespace terrava {

TerravaView::TerravaView(TerravaDocument& document) : document_(document) {
    initialUpdate();
    if (document_.source.raster) openedRaster();
    document_.setObserver([this](DocumentChange change) {
        initialUpdate();
        if (change == DocumentChange::Loaded && document_.source.raster) openedRaster();
    });
}

void TerravaView::openedRaster() {
    const GridFunction& g = document_.grid;
    if (!g.hasNodes()) return;
    const double cellWidth = static_cast<double>(state_.mapWidth) / (g.nodeCountX - 1);
    const double cellHeight = static_cast<double>(state_.mapHeight) / (g.nodeCountY - 1);
    if (cellWidth < kNarrowestGridCell || cellHeight < kNarrowestGridCell) state_.showGrid = false;
}

ActionResult TerravaView::OnMouseMove(gdi::Point drawing) {
    ActionResult result = terrava::OnMouseMove(state_, drawing);
    if (document_.source.raster) {
        result.status = pointerStatusText(document_.grid, state_, drawing);
        if (result.status.empty()) result.status = statusAfterOpening();
    }
    return result;
}

ActionResult TerravaView::OnAxes() {
    state_.showAxes = !state_.showAxes;
    imagesBuilt_ = sizeMap(document_.grid, state_);
    return view::repaintWhole();
}

std::string TerravaView::statusAfterOpening() const {
    const std::string notice = reductionNotice(document_.source, document_.grid);
    if (notice.empty()) return kReadyText;
    return std::filesystem::path(document_.source.file).filename().string() + ": " + notice;
}

TerravaView::~TerravaView() {
    document_.setObserver({});
}

bool TerravaView::initialUpdate() {
    document_.freshlyLoaded = false;
    imagesBuilt_ = terrava::initialUpdate(document_.grid, state_);
    return imagesBuilt_;
}

void TerravaView::draw(gdi::Painter& painter) {
    if (document_.freshlyLoaded) initialUpdate();
    drawPicture(painter, document_.grid, state_);
}

const gdi::Surface* TerravaView::paintPicture(const gdi::Rect& area) {
    const gdi::Size whole = pictureSize(document_.grid);
    const int width = std::max(whole.width, area.right);
    const int height = std::max(whole.height, area.bottom);
    if (picture_.width() != width || picture_.height() != height) {
        try {
            picture_ = gdi::Surface(width, height);
        } catch (const std::bad_alloc&) {
            picture_ = gdi::Surface();
            return nullptr;
        }
    }
    gdi::Painter painter(picture_);
    painter.setClip(area);
    draw(painter);
    return &picture_;
}

}  // namespace terrava

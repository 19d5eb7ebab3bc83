/*
 * Keeps the map images in step with a document and paints them. A change notice or a raised
 * freshlyLoaded flag leads to initialUpdate, which lowers the flag and rebuilds from the grid into
 * state_. Drawing then works from that state.
 */
#include "terrava/view/document_view.h"

#include <algorithm>
#include <new>

#include "terrava/view/picture.h"

namespace terrava {

DocumentView::DocumentView(TerravaDocument& document) : document_(document) {
    initialUpdate();
    document_.setObserver([this](DocumentChange) { initialUpdate(); });
}

// The observer captures this, so it must be cleared before the view goes away.
DocumentView::~DocumentView() {
    document_.setObserver({});
}

bool DocumentView::initialUpdate() {
    document_.freshlyLoaded = false;
    imagesBuilt_ = terrava::initialUpdate(document_.grid, state_);
    return imagesBuilt_;
}

void DocumentView::draw(gdi::Painter& painter) {
    if (document_.freshlyLoaded) initialUpdate();
    drawPicture(painter, document_.grid, state_);
}

const gdi::Surface* DocumentView::paintPicture(const gdi::Rect& area) {
    const gdi::Size whole = pictureSize(document_.grid);
    const int width = std::max(whole.width, area.right);
    const int height = std::max(whole.height, area.bottom);
    if (picture_.width() != width || picture_.height() != height) {
        try {
            picture_ = gdi::Surface(width, height);
        } catch (const std::bad_alloc&) {
            // An empty surface differs from the wanted size, so the next call tries again.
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

#include "terrava/view/document_view.h"

#include "terrava/view/picture.h"

namespace terrava {

DocumentView::DocumentView(TerravaDocument& document) : document_(document) {
    initialUpdate();
    document_.setObserver([this](DocumentChange) { initialUpdate(); });
}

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

}  // namespace terrava

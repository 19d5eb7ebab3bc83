#include "quivera/view/quivera_view.h"

#include "platform/gdi/painter.h"
#include "quivera/view/draw_legend.h"

namespace quivera {
namespace {

// A surface of size, filled with the background: the old one refilled when its size
// is right, a new one otherwise.
void clearTo(gdi::Surface& surface, gdi::Size size) {
    if (surface.width() == size.width && surface.height() == size.height) {
        surface.fill(kBackgroundColor);
    } else {
        surface = gdi::Surface();  // the old pixels go before the new ones are claimed
        surface = gdi::Surface(size.width, size.height, kBackgroundColor);
    }
}

}  // namespace

QuiveraView::QuiveraView(QuiveraDocument& document) : document_(document) {
    document_.setObserver([this](FieldChange change) { onFieldChanged(change); });
}

QuiveraView::~QuiveraView() {
    document_.setObserver({});
}

void QuiveraView::onFieldChanged(FieldChange change) {
    needsRender = true;
    if (change != FieldChange::Reset) return;
    previewEnabled = true;
    overlaySuppressed = true;
    solidHead = false;
    grayMode = false;
}

bool QuiveraView::onLeftButtonDown(gdi::Point p) {
    watchPoint = p;
    watchActive = true;
    needsRender = true;
    return true;
}

bool QuiveraView::onMouseMove(gdi::Point p, unsigned keys) {
    overlaySuppressed = false;
    if (keys != kLeftButton) return false;
    return onLeftButtonDown(p);
}

bool QuiveraView::onLeftButtonUp() {
    needsRender = true;
    return true;
}

bool QuiveraView::onSize(gdi::Size client) {
    clientSize_ = client;
    needsRender = true;
    return true;
}

bool QuiveraView::toggleGrayMode() {
    grayMode = !grayMode;
    needsRender = true;
    return true;
}

bool QuiveraView::toggleSolidHead() {
    solidHead = !solidHead;
    needsRender = true;
    return true;
}

void QuiveraView::rebuildFieldImage() {
    const VectorField& field = document_.field();
    layout_ = layoutField(clientSize_, field);
    clearTo(fieldImage_, clientSize_);
    gdi::Painter painter(fieldImage_);
    drawFieldArrows(painter, field, layout_, mode());
    if (!grayMode) drawLegend(painter, field, layout_, clientSize_.width);
}

const gdi::Surface& QuiveraView::paint() {
    if (needsRender) rebuildFieldImage();
    needsRender = false;
    if (workingImage_.width() != clientSize_.width ||
        workingImage_.height() != clientSize_.height) {
        workingImage_ = gdi::Surface();
        workingImage_ = gdi::Surface(clientSize_.width, clientSize_.height, kBackgroundColor);
    } else if (fieldImage_.width() < clientSize_.width ||
               fieldImage_.height() < clientSize_.height) {
        workingImage_.fill(kBackgroundColor);  // the field image leaves some of it bare
    }
    gdi::Painter painter(workingImage_);
    painter.blit(0, 0, fieldImage_.width(), fieldImage_.height(), fieldImage_, 0, 0);
    if (watchActive && !overlaySuppressed)
        drawWatchArrow(painter, document_.field(), layout_, mode(), watchPoint);
    watchActive = false;
    return workingImage_;
}

}  // namespace quivera

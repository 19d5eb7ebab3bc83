#include "terrava/ui/terrava_view.h"

#include <algorithm>
#include <new>

#include <wx/app.h>

#include "platform/app/command_table.h"
#include "platform/app/single_doc_manager.h"
#include "platform/app/surface_image.h"
#include "platform/gdi/painter.h"
#include "terrava/ui/picture.h"
#include "terrava/ui/terrava_commands.h"
#include "terrava/ui/terrava_doc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaView, app::SingleView);

namespace {

// The view's switches, each with its command.
struct Switch {
    int id;
    bool terrava::TerravaViewState::*flag;
};
constexpr Switch kSwitches[] = {
    {terrava::kIdShowValue, &terrava::TerravaViewState::showValue},
    {terrava::kIdInterpolationOff, &terrava::TerravaViewState::interpolationOff},
    {terrava::kIdGrid, &terrava::TerravaViewState::showGrid},
    {terrava::kIdMap, &terrava::TerravaViewState::showMap},
    {terrava::kIdIsoline, &terrava::TerravaViewState::showIsolines},
    {terrava::kIdHachures, &terrava::TerravaViewState::showHachures},
    {terrava::kIdViewControlPoints, &terrava::TerravaViewState::showControlPoints},
    {terrava::kIdUseParabolic, &terrava::TerravaViewState::useParabolic},
};

}  // namespace

CTerravaView::~CTerravaView() {
    if (canvas_) canvas_->Destroy();
}

bool CTerravaView::OnCreate(wxDocument* doc, long flags) {
    if (!app::SingleView::OnCreate(doc, flags)) return false;
    // The single view lives in the main window for the whole run.
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (!frame) return false;
    SetFrame(frame);
    canvas_ = new app::SurfaceCanvas(frame);
    canvas_->setPictureSource([this](const gdi::Rect& area) { return paintPicture(area); });
    canvas_->Bind(wxEVT_MOTION, &CTerravaView::OnMouseMove, this);
    canvas_->Bind(wxEVT_LEFT_DOWN, &CTerravaView::OnLButtonDown, this);
    canvas_->Bind(wxEVT_RIGHT_DOWN, &CTerravaView::OnRButtonDown, this);
    frame->SendSizeEvent();  // the canvas fills the frame's client area
    bindCommands();
    Activate(true);
    return true;
}

bool CTerravaView::OnClose(bool deleteWindow) {
    if (!app::SingleView::OnClose(deleteWindow)) return false;
    Activate(false);
    return true;
}

CTerravaDoc* CTerravaView::document() const { return dynamic_cast<CTerravaDoc*>(GetDocument()); }

void CTerravaView::bindCommands() {
    for (const Switch& s : kSwitches) {
        Bind(wxEVT_MENU, [this, flag = s.flag](wxCommandEvent&) { toggle(flag); }, s.id);
        app::bindCheck(*this, s.id, [this, flag = s.flag] { return state_.*flag; });
    }
    // Always enabled and never checked, so it has no update handler.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            state_.userLevels.clear();
            invalidate();
        },
        terrava::kIdEraseUserIsolines);
}

void CTerravaView::toggle(bool terrava::TerravaViewState::*flag) {
    state_.*flag = !(state_.*flag);
    invalidate();
}

void CTerravaView::invalidate() {
    if (canvas_) canvas_->invalidate();
}

void CTerravaView::OnUpdate(wxView* sender, wxObject* hint) {
    if (app::isInitialUpdate(hint))
        OnInitialUpdate();
    else
        app::SingleView::OnUpdate(sender, hint);
    invalidate();
}

void CTerravaView::OnInitialUpdate() {
    CTerravaDoc* doc = document();
    if (!doc) return;
    terrava::GridFunction& grid = doc->grid();
    // Without memory for the images the map stays empty; the rest is drawn.
    terrava::initialUpdate(grid, state_);
    doc->core().freshlyLoaded = false;  // consumed: the next paint need not re-initialise
    const int w = grid.windowWidth;
    const int h = grid.windowHeight;
    if (canvas_) canvas_->setScrollSizes({w, h}, {w / 2, h / 2}, {w / 50, h / 50});
    invalidate();
}

const gdi::Surface* CTerravaView::paintPicture(const gdi::Rect& area) {
    CTerravaDoc* doc = document();
    if (!doc) return nullptr;
    if (doc->core().freshlyLoaded) OnInitialUpdate();
    const terrava::GridFunction& grid = doc->grid();

    // The buffer covers the drawing, its outer frame's far edges and the window.
    const int width = std::max(grid.windowWidth + 1, area.right);
    const int height = std::max(grid.windowHeight + 1, area.bottom);
    if (picture_.width() != width || picture_.height() != height) {
        try {
            picture_ = gdi::Surface(width, height);
        } catch (const std::bad_alloc&) {
            picture_ = gdi::Surface();
            return nullptr;  // the canvas shows white
        }
    }
    gdi::Painter painter(picture_);
    painter.setClip(area);
    terrava::drawPicture(painter, grid, state_);
    return &picture_;
}

void CTerravaView::OnDraw(wxDC* dc) {
    CTerravaDoc* doc = document();
    if (!dc || !doc) return;
    const gdi::Rect whole{0, 0, doc->grid().windowWidth, doc->grid().windowHeight};
    if (const gdi::Surface* picture = paintPicture(whole))
        app::drawSurface(*dc, *picture, whole, wxPoint(0, 0));
}

void CTerravaView::OnMouseMove(wxMouseEvent& event) {
    const gdi::Point scroll = canvas_->scrollPosition();
    state_.mouseX = event.GetX() + scroll.x;
    state_.mouseY = event.GetY() + scroll.y;
    if (state_.showValue) invalidate();
    event.Skip();
}

void CTerravaView::OnLButtonDown(wxMouseEvent& event) {
    if (CTerravaDoc* doc = document()) {
        const gdi::Point scroll = canvas_->scrollPosition();
        const int px = event.GetX() + scroll.x - 30;
        const int py = event.GetY() + scroll.y - 30;
        state_.userLevels.push_back(doc->grid().valueAtPixel(px, py));
        invalidate();
    }
    event.Skip();
}

void CTerravaView::OnRButtonDown(wxMouseEvent& event) {
    if (!state_.userLevels.empty()) state_.userLevels.pop_back();
    invalidate();
    event.Skip();
}

#include "isoline/view/isoline_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "isoline/contour/colour_scale.h"
#include "isoline/view/layout.h"
#include "isoline/view/picture.h"
#include "isoline/view/view_transform.h"
#include "isoline/view/zoom_history.h"
#include "platform/base/c_number.h"
#include "platform/base/readable_number.h"
#include "platform/gdi/painter.h"

namespace isoline {

namespace {

// Zoom+ moves each side inwards by this share of the size; Zoom- moves it outwards by five
// sixths. Both are single-precision factors.
constexpr float kZoomInFactor = 0.15f;
constexpr float kZoomOutFactor = 0.8333333f;
// A drag shorter than this many pixels in either direction does not zoom.
constexpr int kMinimumDrag = 2;

ViewTransform mouseTransform(const gdi::Rect& mapRect, const WorldRect& bounds) {
    ViewTransform t;
    t.init(nullptr, mapRect.left, mapRect.top, mapRect.right, mapRect.bottom, bounds.x0, bounds.y0,
           bounds.x1, bounds.y1);
    return t;
}

// Whether the valid (not NaN) values are one value, as the scale's range sees them.
bool isConstant(std::span<const float> values) {
    bool any = false;
    float first = 0.0f;
    for (const float v : values) {
        if (std::isnan(v)) continue;
        if (!any) {
            first = v;
            any = true;
        } else if (v != first) {
            return false;
        }
    }
    return any;
}

}  // namespace

std::string positionText(float x, float y, float value, PixelSize pixel) {
    return "Position: (" + base::formatFixed(x, base::decimalsToTellApart(pixel.x, 3)) + ", " +
           base::formatFixed(y, base::decimalsToTellApart(pixel.y, 3)) +
           ") Value: " + base::statusValueLabel(value, 3);
}

std::string positionText(float x, float y, float value, const MeshSource& source, PixelSize pixel) {
    if (!source.raster) {
        return positionText(x, y, value, pixel);
    }
    const int decimals = source.geographic ? 6 : 3;
    std::string text = "Position: (" +
                       base::formatFixed(x, base::decimalsToTellApart(pixel.x, decimals)) + ", " +
                       base::formatFixed(y, base::decimalsToTellApart(pixel.y, decimals)) + ")";
    if (!source.units.empty()) {
        text += " " + source.units;
    }
    text += " Value: ";
    text += std::isnan(value) ? std::string("no data") : base::statusValueLabel(value, 3);
    if (!std::isnan(value) && !source.valueUnits.empty()) text += " " + source.valueUnits;
    const std::string reduced = reductionText(source);
    if (!reduced.empty()) {
        text += " (shown at 1:" + std::to_string(source.reduction) + ")";
    }
    if (!source.stepDate.empty()) text += "  " + source.stepDate;
    return text;
}

std::string loadedText(const MeshSource& source) {
    const std::string reduced = reductionText(source);
    return reduced.empty() ? std::string() : "Raster " + reduced;
}

IsolineView::IsolineView(MeshDocument& document_) : document(document_) {
    document.setObserver([this](MeshHint hint) { lastUpdate_ = OnUpdate(hint); });
}

IsolineView::~IsolineView() {
    document.setObserver({});
}

void IsolineView::setThreadCount(int threads) {
    threadCount = threads;
    if (isoview != nullptr) {
        isoview->setThreadCount(threads);
    }
}

ActionResult IsolineView::redraw() {
    viewState.needsRender = true;
    return view::repaintWhole();
}

ActionResult IsolineView::OnUpdate(int hint) {
    if (hint == HintMeshLoaded) {
        Mesh* mesh = document.GetMesh();
        if (mesh == nullptr) {
            return {};
        }
        isoview.reset();
        legend.reset();
        const MeshSource& source = document.source();
        if (source.raster && viewState.meshShown &&
            (static_cast<long>(source.columns - 1) * kMinMeshLineGap > viewState.mapRect.width() ||
             static_cast<long>(source.rows - 1) * kMinMeshLineGap > viewState.mapRect.height())) {
            viewState.meshShown = false;
        }
        mesh->setInterpolationMode(viewState.interpolationMode);
        viewState.history.assign(1, mesh->getBounds());
        viewState.historyPos = 0;
        isoview = std::make_unique<CIsoline_Isoview>(mesh, &viewState);
        isoview->setThreadCount(threadCount);
        legend = std::make_unique<CIsoline_Legend>(mesh);
        legend->SetNoDataSwatch(source.hasHoles);
        rebuildScale();
        viewState.extraIsoline = false;
        viewState.extraLevel = 0.0f;
        ActionResult result = redraw();
        result.status = loadedText(source);
        result.idleStatus = result.status.empty();
        return result;
    }
    if (hint == HintMeshCleared) {
        isoview.reset();
        legend.reset();
        // Without a mesh there is nothing to undo or redo.
        viewState.history.clear();
        viewState.historyPos = 0;
        ActionResult result = redraw();
        result.idleStatus = true;
        return result;
    }
    return {};
}

ActionResult IsolineView::OnSize(gdi::Size client) {
    const int clientWidth = client.width;
    const int clientHeight = client.height;
    pictureSurface = gdi::Surface(std::max(clientWidth, 0), std::max(clientHeight, 0), gdi::kWhite);
    const PictureLayout layout = layoutOf(clientWidth, clientHeight, viewState.axesShown);
    viewState.mapRect = layout.mapRect;
    viewState.legendRect = layout.legendRect;
    return redraw();
}

const gdi::Surface& IsolineView::OnDraw() {
    if (viewState.needsRender) {
        render();
    }
    screenSurface = pictureSurface;
    return screenSurface;
}

const gdi::Surface& IsolineView::shownPicture() {
    if (viewState.dragging && !viewState.needsRender) return screenSurface;
    return OnDraw();
}

void IsolineView::render(gdi::VectorSink* recorder) {
    viewState.needsRender = false;
    gdi::Painter painter(pictureSurface, recorder);
    drawPicture(painter, isoview.get(), legend.get(), viewState);
}

void IsolineView::rebuildScale() {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    const int n = std::max(document.levelCount(), 0);
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    ColourScale scale(mesh);
    scale.greyMode = viewState.blackWhite ? 1 : 0;
    scale.colourMap = viewState.colourMap;
    scale.range = document.source().range;
    scale.build(n, colours, levels);
    const bool constant = isConstant(mesh->getValues());
    if (legend != nullptr) {
        legend->SetValueUnits(document.source().valueUnits);
        legend->SetScale(n, colours, levels);
        legend->SetConstantField(constant);
    }
    if (isoview != nullptr) {
        isoview->SetScale(n, colours, levels);
        isoview->SetConstantField(constant);
    }
}

void IsolineView::pushWindow(const WorldRect& rect) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    pushZoomWindow(viewState.history, viewState.historyPos, rect);
    WorldRect clamped = rect;
    mesh->setWindow(clamped);
    if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

void IsolineView::zoom(int direction) {
    const float factor = direction > 0 ? kZoomInFactor : kZoomOutFactor;
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    const WorldRect b = mesh->getBounds();
    const float w = b.x1 - b.x0;
    const float h = b.y1 - b.y0;
    const float dx = w * factor;
    const float dy = h * factor;
    if (direction > 0) {
        pushWindow({b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy});
    } else {
        pushWindow({b.x0 - dx, b.y0 - dy, b.x1 + dx, b.y1 + dy});
    }
}

void IsolineView::stepHistory(int direction) {
    Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    if (const WorldRect* shown = stepZoom(viewState.history, viewState.historyPos, direction)) {
        WorldRect rect = *shown;
        mesh->setWindow(rect);
    }
    if (isoview != nullptr) {
        isoview->SetMesh(mesh);
    }
}

bool IsolineView::insideMapInclusive(int x, int y) const {
    const gdi::Rect& r = viewState.mapRect;
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

ActionResult IsolineView::OnLButtonDown(gdi::Point p) {
    const int x = p.x;
    const int y = p.y;
    if (isoview == nullptr || !insideMapInclusive(x, y)) {
        return {};
    }
    viewState.band = {x, y, x, y};
    viewState.dragging = true;
    drawBand(screenSurface, viewState.band);
    return {.repaint = false,
            .damaged = bandArea(viewState.band),
            .status = {},
            .idleStatus = false,
            .message = {}};
}

ActionResult IsolineView::OnMouseMove(gdi::Point pointer) {
    const int x = pointer.x;
    const int y = pointer.y;
    if (isoview == nullptr) {
        return {};
    }
    ActionResult result;
    const Mesh* mesh = document.GetMesh();
    const gdi::Rect& r = viewState.mapRect;
    if (mesh != nullptr && r.left < x && x < r.right && r.top < y && y < r.bottom) {
        const ViewTransform t = mouseTransform(r, mesh->getBounds());
        const WorldPoint p = t.toWorld(x, y);
        result.status = positionText(p.x, p.y, mesh->valueAt(p.x, p.y), document.source(),
                                     {1.0 / t.scaleX, 1.0 / t.scaleY});
    }
    if (viewState.dragging) {
        const gdi::Rect before = bandArea(viewState.band);
        drawBand(screenSurface, viewState.band);
        viewState.band.endX = std::clamp(x, r.left, std::max(r.left, r.right));
        viewState.band.endY = std::clamp(y, r.top, std::max(r.top, r.bottom));
        drawBand(screenSurface, viewState.band);
        result.damaged = unionOf(before, bandArea(viewState.band));
    }
    return result;
}

ActionResult IsolineView::OnLButtonUp(gdi::Point /*p*/) {
    if (!viewState.dragging) {
        return {};
    }
    viewState.dragging = false;
    const RubberBand& b = viewState.band;
    const Mesh* mesh = document.GetMesh();
    if (mesh != nullptr && std::abs(b.endX - b.startX) >= kMinimumDrag &&
        std::abs(b.endY - b.startY) >= kMinimumDrag) {
        const ViewTransform t = mouseTransform(viewState.mapRect, mesh->getBounds());
        const WorldPoint lowerLeft =
            t.toWorld(std::min(b.startX, b.endX), std::max(b.startY, b.endY));
        const WorldPoint upperRight =
            t.toWorld(std::max(b.startX, b.endX), std::min(b.startY, b.endY));
        pushWindow({lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y});
    }
    return redraw();
}

ActionResult IsolineView::OnCaptureLost() {
    return OnLButtonUp({viewState.band.endX, viewState.band.endY});
}

ActionResult IsolineView::OnRButtonUp(gdi::Point pointer) {
    const Mesh* mesh = document.GetMesh();
    if (isoview == nullptr || mesh == nullptr || !insideMapInclusive(pointer.x, pointer.y)) {
        return {};
    }
    const WorldPoint p =
        mouseTransform(viewState.mapRect, mesh->getBounds()).toWorld(pointer.x, pointer.y);
    const float value = mesh->valueAt(p.x, p.y);
    if (std::isnan(value)) {
        return {};  // a hole has no value to follow
    }
    return setExtraLevel(value);
}

ActionResult IsolineView::setExtraLevel(float value) {
    if (isoview == nullptr) {
        return {};
    }
    viewState.extraLevel = value;
    viewState.extraIsoline = true;
    return redraw();
}

ActionResult IsolineView::zoomTo(const WorldRect& rect) {
    if (document.GetMesh() == nullptr) {
        return {};
    }
    pushWindow(rect);
    return redraw();
}

void IsolineView::zoomAbout(int x, int y, float factor, int direction) {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    const WorldRect b = mesh->getBounds();
    const WorldPoint p = mouseTransform(viewState.mapRect, b).toWorld(x, y);
    const float w = b.x1 - b.x0;
    const float h = b.y1 - b.y0;
    // The new size is Zoom+'s or Zoom-'s; the point keeps its share of the way across.
    const float width = direction > 0 ? w - 2 * (w * factor) : w + 2 * (w * factor);
    const float height = direction > 0 ? h - 2 * (h * factor) : h + 2 * (h * factor);
    const float shareX = w > 0 ? (p.x - b.x0) / w : 0.5f;
    const float shareY = h > 0 ? (p.y - b.y0) / h : 0.5f;
    const float x0 = p.x - shareX * width;
    const float y0 = p.y - shareY * height;
    pushWindow({x0, y0, x0 + width, y0 + height});
}

ActionResult IsolineView::OnMouseWheel(gdi::Point p, int notches) {
    const int x = p.x;
    const int y = p.y;
    if (isoview == nullptr || document.GetMesh() == nullptr || viewState.dragging || notches == 0 ||
        !insideMapInclusive(x, y)) {
        return {};
    }
    for (int step = 0; step < std::abs(notches); ++step) {
        if (notches > 0) {
            zoomAbout(x, y, kZoomInFactor, +1);
        } else {
            zoomAbout(x, y, kZoomOutFactor, -1);
        }
    }
    return redraw();
}

ActionResult IsolineView::OnCancelDrag() {
    if (!viewState.dragging) {
        return {};
    }
    viewState.dragging = false;
    drawBand(screenSurface, viewState.band);  // inverted once more, the band is gone
    return {.repaint = false,
            .damaged = bandArea(viewState.band),
            .status = {},
            .idleStatus = false,
            .message = {}};
}

}  // namespace isoline

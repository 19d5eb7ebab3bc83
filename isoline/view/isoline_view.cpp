#include "isoline/view/isoline_view.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "isoline/contour/colour_scale.h"
#include "isoline/view/layout.h"
#include "isoline/view/picture.h"
#include "platform/gdi/painter.h"

// The Isoline view's life: listening to the document, a new size, the picture rendered and
// shown, and the scale of the document's mesh for both panels.

namespace isoline {

namespace {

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

}  // namespace isoline

/*
 * Keeps a map panel and a legend panel in step with a document and renders both into an off-screen
 * picture. Changes of the document arrive through an observer that calls OnUpdate, which creates,
 * refits or drops the panels; rebuildScale then hands both the same levels and colours. Handlers
 * mark the picture stale through redraw, and the drawing itself waits until OnDraw. The common
 * range of a raster's steps is found in pieces: repeated calls of advanceRangeScan drive the scan,
 * and its end has the current step read again.
 */
#include "isoline/view/isoline_view.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "isoline/contour/colour_scale.h"
#include "isoline/view/layout.h"
#include "isoline/view/picture.h"
#include "platform/base/c_number.h"
#include "platform/base/parallel.h"
#include "platform/gdi/painter.h"

// The Isoline view's life: listening to the document, a new size, the picture rendered and
// shown, and the scale of the document's mesh for both panels.

namespace isoline {

namespace {

// Whether the valid (not NaN) values are one value, as the scale's range sees them.
bool isConstant(std::span<const float> values) {
    // Stays false when every value is NaN, so a window of holes alone is not constant: {NaN, 2, 2}
    // gives true, {2, 3} and {NaN} give false.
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
    // The result is kept because the observer cannot return it to whoever changed the document;
    // OnStep picks it up from lastUpdate_.
    document.setObserver([this](MeshHint hint) { lastUpdate_ = OnUpdate(hint); });
}

IsolineView::~IsolineView() {
    // The observer captures this, so it must be gone before the view is.
    document.setObserver({});
}

void IsolineView::setThreadCount(int threads) {
    // Kept as well as passed on: a newly loaded mesh gets a new map panel, which takes its count
    // from here.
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
    // The shades are derived from the mesh and its source, so every hint makes them stale. The map
    // panel points at relief_ itself, which is therefore emptied and not replaced.
    relief_.clear();
    if (hint == HintMeshLoaded) {
        Mesh* mesh = document.GetMesh();
        if (mesh == nullptr) {
            return {};
        }
        isoview.reset();
        legend.reset();
        const MeshSource& source = document.source();
        // A raster opens with its mesh lines off: its cells are pixels of a picture, and
        // lines across them clutter the map (the Mesh button shows them again).
        if (source.raster) viewState.meshShown = false;
        viewState.degreeAxes = source.raster && source.geographic;
        mesh->setInterpolationMode(viewState.interpolationMode);
        // The zoom history starts with the full bounds as its one entry; historyPos must index an
        // existing entry while the history is not empty.
        viewState.history.assign(1, mesh->getBounds());
        viewState.historyPos = 0;
        isoview = std::make_unique<CIsoline_Isoview>(mesh, &viewState);
        isoview->setThreadCount(threadCount);
        isoview->setRelief(&relief_);
        legend = std::make_unique<CIsoline_Legend>(mesh);
        legend->SetNoDataSwatch(source.hasHoles);
        // Must follow the creation of both panels, since the scale goes only to panels that exist.
        rebuildScale();
        viewState.extraIsoline = false;
        viewState.extraLevel = 0.0f;
        // A scan and its range belong to the raster they were read from. If the fixed range is
        // still switched on, a new scan is set up here and advanced later by advanceRangeScan.
        scan_.reset();
        allSteps_.reset();
        if (viewState.fixedRange && hasSteps() && !source.range)
            scan_ = std::make_unique<raster::StepRangeScan>(document.rasterFile(),
                                                            document.rasterRequest());
        ActionResult result = redraw();
        result.status = loadedText(source);
        result.idleStatus = result.status.empty();
        return result;
    }
    if (hint == HintMeshStepped) {
        // Another step of the same raster: the zoom window, switches and extra isoline stay.
        if (document.GetMesh() == nullptr || isoview == nullptr) return {};
        // The order matters: mode and zoom window are set on the document first, then the panel
        // takes the bounds, and rebuildScale reads the values.
        document.setInterpolationMode(viewState.interpolationMode);
        if (!viewState.history.empty()) {
            WorldRect window = viewState.history[static_cast<std::size_t>(viewState.historyPos)];
            document.showWindow(window);
        }
        isoview->SetMesh(document.GetMesh());
        legend = std::make_unique<CIsoline_Legend>(document.meshAsRead());
        legend->SetNoDataSwatch(document.source().hasHoles);
        rebuildScale();
        return redraw();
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

bool IsolineView::hasSteps() const {
    return isoview != nullptr && document.source().raster && document.source().bandCount > 1 &&
           !document.rasterFile().empty();
}

std::string IsolineView::stepText() const {
    const MeshSource& s = document.source();
    if (!s.stepDate.empty()) return s.stepDate;
    return std::to_string(s.band) + " of " + std::to_string(s.bandCount);
}

ActionResult IsolineView::OnStep(int band) {
    const MeshSource& s = document.source();
    // Steps count from 1. The step already shown is refused too, so it is not read again.
    if (!hasSteps() || band < 1 || band > s.bandCount || band == s.band) return {};
    const LoadResult shown = document.showStep(band);
    if (!shown.ok) {
        ActionResult failed;
        failed.status = messageBoxText(shown, document.rasterFile());
        return failed;
    }
    // Read only after showStep, so that it holds what the observer stored for the change of step.
    ActionResult result = lastUpdate_;
    const MeshSource& now = document.source();
    result.status = "Step " + std::to_string(now.band) + " of " + std::to_string(now.bandCount) +
                    (now.stepDate.empty() ? "" : ": " + now.stepDate);
    return result;
}

ActionResult IsolineView::reshowStep() {
    if (!hasSteps()) return redraw();
    const LoadResult shown = document.showStep(0);  // 0: the step shown, read again
    ActionResult result = redraw();
    if (!shown.ok) result.status = messageBoxText(shown, document.rasterFile());
    return result;
}

bool IsolineView::hasLevels() const {
    return document.source().raster && !document.rasterFile().empty();
}

ActionResult IsolineView::OnLevels(const raster::LevelSettings& settings) {
    if (!hasLevels()) return {};
    const LoadResult shown = document.setLevels(settings);
    if (!shown.ok) {
        ActionResult refused;
        // A refusal goes out as a message, not as status text, and nothing is redrawn.
        refused.message = messageBoxText(shown, document.rasterFile());
        return refused;
    }
    // While the range is fixed, a range chosen here replaces it for the other steps too; without
    // one the fixed range stays.
    if (settings.range && viewState.fixedRange) document.fixedRange = settings.range;
    ActionResult result = redraw();
    result.status = std::to_string(isoview ? isoview->getLevelCount() : 0) + " levels";
    return result;
}

ActionResult IsolineView::OnFixedRange() {
    viewState.fixedRange = !viewState.fixedRange;
    if (!viewState.fixedRange) {
        // allSteps_ survives switching off, so switching on again for the same raster needs no
        // second scan.
        scan_.reset();
        document.fixedRange.reset();
        return reshowStep();
    }
    if (document.source().range && !document.fixedRange) {
        return redraw();  // --range already gives every step one range
    }
    if (allSteps_) {
        document.fixedRange = allSteps_;
        return reshowStep();
    }
    if (!hasSteps()) return redraw();
    scan_ =
        std::make_unique<raster::StepRangeScan>(document.rasterFile(), document.rasterRequest());
    return advanceRangeScan();
}

ActionResult IsolineView::advanceRangeScan() {
    ActionResult result;
    if (!scan_) return result;
    result.status = raster::advanceStepScan(scan_, allSteps_);
    // Going past this line means the scan has ended without a text of its own; allSteps_ must then
    // hold a range, as it is dereferenced below.
    if (scan_ || !result.status.empty()) return result;
    document.fixedRange = allSteps_;
    // The fixed range is set before the step is read again. An error text from that reading takes
    // precedence over the range text.
    result = reshowStep();
    if (result.status.empty()) {
        result.status = "Range of all steps: " + base::formatFixed(allSteps_->low, 3) + " to " +
                        base::formatFixed(allSteps_->high, 3);
    }
    return result;
}

ActionResult IsolineView::OnSize(gdi::Size client) {
    const int clientWidth = client.width;
    const int clientHeight = client.height;
    // A surface cannot shrink below nothing, so a width of -3 becomes 0. The old picture is
    // discarded, and redraw has the new one filled.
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
    // The render stays untouched in pictureSurface, and each call overwrites whatever was on the
    // screen copy.
    screenSurface = pictureSurface;
    return screenSurface;
}

const gdi::Surface& IsolineView::shownPicture() {
    // During a drag the screen copy is returned as it stands, because OnDraw would replace it with
    // the bare picture.
    if (viewState.dragging && !viewState.needsRender) return screenSurface;
    return OnDraw();
}

ActionResult IsolineView::setReliefLook(const raster::ReliefLight& light,
                                        raster::ReliefBlend blend) {
    viewState.reliefLight = light;
    viewState.reliefBlend = blend;
    return redraw();
}

const MeshRelief& IsolineView::reliefShades() {
    if (document.GetMesh() == nullptr) {
        relief_.clear();
        return relief_;
    }
    const MeshWindow whole = document.GetMesh()->wholeMesh();
    // Multiplied as doubles: 50000 by 50000 nodes is 2.5 billion, too many for a 32-bit int. The
    // whole mesh counts here, not the zoom window.
    const double nodes = static_cast<double>(whole.columnCount) * whole.rowCount;
    relief_.update(*document.GetMesh(), document.source(), viewState.reliefLight,
                   viewState.reliefBlend, base::threadCountFor(threadCount, nodes, 250000.0));
    return relief_;
}

void IsolineView::render(gdi::VectorSink* recorder) {
    viewState.needsRender = false;
    // The shades must be up to date before drawing, as the map panel reads them through its
    // pointer to relief_.
    if (viewState.reliefShown) reliefShades();
    gdi::Painter painter(pictureSurface, recorder);
    try {
        drawPicture(painter, isoview.get(), legend.get(), viewState);
    } catch (...) {
        viewState.needsRender = true;  // a drawing stopped half way is drawn again
        throw;
    }
}

void IsolineView::rebuildScale() {
    const Mesh* mesh = document.GetMesh();
    if (mesh == nullptr) {
        return;
    }
    ColourScale scale(mesh);
    scale.greyMode = viewState.blackWhite ? 1 : 0;
    scale.colourMap = viewState.colourMap;
    scale.range = document.source().range;
    // A raster's levels follow the level rule over the window's values; a mesh file's are
    // the centres of its level count's bins.
    scale.levelRule = document.source().levelRule;
    const raster::Levels ruled = scale.ruleLevels();
    // With a level rule the count is whatever the rule yields; otherwise it is the document's, at
    // least 0. Four levels need five colours, and no levels still need one, which is the size
    // SetScale checks for.
    const int n = scale.levelRule ? static_cast<int>(ruled.values.size())
                                  : std::max(document.levelCount(), 0);
    std::vector<gdi::ColorWord> colours(static_cast<std::size_t>(n) + 1);
    std::vector<float> levels(static_cast<std::size_t>(n));
    scale.build(n, colours, levels);
    // Judged on the current window, so zooming into a flat part of a varied mesh can turn the
    // isolines off.
    const bool constant = isConstant(mesh->getValues());
    if (legend != nullptr) {
        legend->SetValueUnits(document.source().valueUnits);
        // Both panels copy the same arrays, so a colour means the same values on the map and in
        // the legend.
        legend->SetScale(n, colours, levels);
        legend->SetLevelStyle(ruled.index, ruled.decimals);
        legend->SetConstantField(constant);
    }
    if (isoview != nullptr) {
        isoview->SetScale(n, colours, levels);
        isoview->SetLevelStyle(ruled.index, ruled.decimals);
        isoview->SetConstantField(constant);
    }
}

}  // namespace isoline

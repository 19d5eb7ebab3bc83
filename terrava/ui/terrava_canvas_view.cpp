/*
 * Turns menu, mouse, step and idle events into actions of terrava::TerravaView and shows what they
 * return. Nearly every handler ends in apply, which sets the status text and, when the action asks
 * for it, updates the step control and invalidates the canvas; the canvas then fetches its pixels
 * through paintPicture. OnCreate must make view_ first, since the handlers, check marks and idle
 * scan all read the state held there. A change of document arrives through OnUpdate instead, which
 * sets the scroll sizes and opening status afresh.
 */
#include "terrava/ui/terrava_canvas_view.h"

#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"
#include "platform/app/levels_dialog.h"
#include "platform/app/message_box.h"
#include "platform/app/single_doc_manager.h"
#include "platform/app/step_control.h"
#include "platform/gdi/painter.h"
#include "terrava/ui/frame_tables.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/view/headless_export.h"
#include "terrava/view/picture.h"
#include "terrava/view/view_actions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaView, app::CanvasView);

bool CTerravaView::OnCreate(wxDocument* doc, long flags) {
    CTerravaDoc* terravaDoc = dynamic_cast<CTerravaDoc*>(doc);
    if (!terravaDoc) return false;
    // Made before the base class's OnCreate, so that a paint or update raised during it already
    // finds a view.
    view_ = std::make_unique<terrava::TerravaView>(terravaDoc->core());
    if (!app::CanvasView::OnCreate(doc, flags)) return false;
    canvas()->Bind(wxEVT_MOTION, &CTerravaView::OnMouseMove, this);
    canvas()->Bind(wxEVT_LEFT_DOWN, &CTerravaView::OnLButtonDown, this);
    canvas()->Bind(wxEVT_RIGHT_DOWN, &CTerravaView::OnRButtonDown, this);
    bindCommands();
    addStepControl();
    // The first function tells whether a scan is still pending and the second carries it on. Its
    // result goes through apply like that of a user's action, so status and picture follow the
    // scan. The second uses view_ untested and relies on the first having returned true.
    app::scanWhileIdle(
        *canvas(), [this] { return view_ && view_->scanningRange(); },
        [this] { apply(view_->advanceRangeScan()); });
    return true;
}

void CTerravaView::addStepControl() {
    step_.addTo(GetFrame(), [this](int step) {
        if (view_) apply(view_->OnStep(step));
    });
    // The new control gets its range and text at once instead of waiting for the first repaint.
    syncStep();
}

// Runs after each action that repaints, even a mouse move, so it has to be cheap and harmless to
// repeat.
void CTerravaView::syncStep() {
    if (!view_) return;
    const terrava::FunctionSource& source = view_->document().source;
    step_.show(source.band, source.bandCount, view_->hasSteps(), view_->stepText());
    // The title names the step's date after the file's name.
    if (wxDocument* doc = GetDocument(); doc != nullptr && source.raster) {
        // For the file maps/heat.nc at a step with the text June, the title becomes "heat.nc
        // (June)"; without steps it is just "heat.nc".
        wxString title = wxFileNameFromPath(wxString::FromUTF8(source.file));
        if (view_->hasSteps()) title += " (" + wxString::FromUTF8(view_->stepText()) + ")";
        // OnChangeFilename makes wx rebuild the frame's title, so it is called only when the text
        // really differs.
        if (doc->GetTitle() != title) {
            doc->SetTitle(title);
            OnChangeFilename();
        }
    }
}

CTerravaDoc* CTerravaView::document() const {
    return dynamic_cast<CTerravaDoc*>(GetDocument());
}

void CTerravaView::bindCommands() {
    for (const terrava::ViewSwitch& s : terrava::viewSwitches()) {
        const int id = app::programCommandId(s.command);
        // flag is a pointer to a member of the view state, copied into both lambdas so that they
        // don't depend on the loop variable. The command flips the same member that the check mark
        // reads, so the two cannot disagree.
        Bind(
            wxEVT_MENU,
            [this, flag = s.flag](wxCommandEvent&) { apply(terrava::OnToggle(state(), flag)); },
            id);
        app::bindCheck(*this, id, [this, flag = s.flag] { return state().*flag; });
    }
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            app::exportPicture(GetFrame(), [this](const std::string& path) {
                return terrava::writePictureFile(*view_, path);
            });
        },
        app::kIdExportPicture);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view().OnAxes()); }, terrava::kIdAxes);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view().OnNextStep()); }, terrava::kIdNextStep);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view().OnPreviousStep()); },
        terrava::kIdPreviousStep);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view().OnFixedRange()); },
        terrava::kIdFixedRange);
    app::bindCheck(*this, terrava::kIdFixedRange, [this] { return state().fixedRange; });
    for (const int id : {terrava::kIdNextStep, terrava::kIdPreviousStep, terrava::kIdFixedRange}) {
        // wx calls the handler bound last first. For kIdFixedRange this one therefore runs before
        // the check handler bound above, and without Skip the check mark would never be updated.
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                event.Enable(view_ && view_->hasSteps());
                event.Skip();  // Fixed range's check mark is set by its own handler
            },
            id);
    }
    app::bindCheck(*this, terrava::kIdAxes, [this] { return state().showAxes; });
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (!view_ || !view_->hasLevels()) return;
            const std::optional<raster::LevelSettings> chosen =
                app::askLevels(view_->document().levelSettings(), GetFrame());
            // No value means the dialog was cancelled, and the levels stay as they are.
            if (!chosen) return;
            const auto result = view().OnLevels(*chosen);
            if (!result.message.empty())
                app::showMessage(wxString::FromUTF8(result.message), wxOK | wxICON_EXCLAMATION,
                                 GetFrame());
            // Applied even when there was a message: the message informs the user but does not
            // hold back the status text or the repaint.
            apply(result);
        },
        terrava::kIdLevels);
    app::bindEnable(*this, terrava::kIdLevels, [this] { return view_ && view_->hasLevels(); });
    // Always enabled and never checked, so it has no update handler.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(terrava::OnEraseUserIsolines(state())); },
        terrava::kIdEraseUserIsolines);
}

// The status is passed on for every result, but the step control and title follow only when
// repaint is set. An action that changes the step must therefore set it, or they go on showing the
// old step.
void CTerravaView::apply(const terrava::ActionResult& result) {
    showStatus(result, terrava::kReadyText);
    if (result.repaint) {
        syncStep();
        invalidate();
    }
}

void CTerravaView::OnUpdate(wxView* sender, wxObject* hint) {
    if (app::isInitialUpdate(hint))
        OnInitialUpdate();
    else
        app::SingleView::OnUpdate(sender, hint);
    invalidate();
}

// The scroll sizes come from the grid, so they are taken again whenever a document starts afresh.
// This path does not go through apply, hence its own calls for the step and the repaint.
void CTerravaView::OnInitialUpdate() {
    if (!view_) return;
    const terrava::ScrollSizes sizes = terrava::scrollSizesOf(view_->grid());
    if (canvas()) canvas()->setScrollSizes(sizes.total, sizes.page, sizes.line);
    setStatusText(wxString::FromUTF8(view_->statusAfterOpening()));
    syncStep();
    invalidate();
}

const gdi::Surface* CTerravaView::paintPicture(const gdi::Rect& area) {
    // Null (the canvas shows white) without a view or without memory.
    return view_ ? view_->paintPicture(area) : nullptr;
}

void CTerravaView::OnMouseMove(wxMouseEvent& event) {
    if (view_) apply(view_->OnMouseMove(drawingPointOf(event)));
    event.Skip();
}

void CTerravaView::OnLButtonDown(wxMouseEvent& event) {
    if (view_) apply(view_->OnLButtonDown(drawingPointOf(event)));
    // Skipping lets wx go on with its default handling of the press, such as giving the canvas the
    // keyboard focus.
    event.Skip();
}

void CTerravaView::OnRButtonDown(wxMouseEvent& event) {
    apply(terrava::OnRButtonDown(state()));
    event.Skip();
}

/*
 * Connects a wx canvas to the wx-free isoline::IsolineView. Mouse, key, size and menu events are
 * turned into calls on that view, and nearly every answer comes back as an ActionResult that
 * apply() carries out on the window. OnCreate must run first, as it makes view_ and binds the
 * events. A slower path reads zoom detail in the background: readWindow starts the work and a
 * timer calls pollWindowRead to collect it.
 */
#include "isoline/ui/isoline_canvas_view.h"

#include <exception>
#include <utility>

#include "isoline/ui/frame_tables.h"
#include "isoline/ui/isoline_doc.h"
#include "isoline/view/headless_export.h"
#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"
#include "platform/app/levels_dialog.h"
#include "platform/app/message_box.h"
#include "platform/app/step_control.h"

// The document template creates the view from its class information, which is why the class needs
// a constructor without arguments and does its real set-up in OnCreate.
wxIMPLEMENT_DYNAMIC_CLASS(CIsoline_View, app::CanvasView);

// view_ is made before the base class creates the canvas, so that a size or paint arriving during
// creation finds it; resized and paintPicture do nothing useful while it is null. A document of
// another class makes creation fail.
bool CIsoline_View::OnCreate(wxDocument* doc, long flags) {
    auto* isolineDoc = dynamic_cast<CIsoline_Doc*>(doc);
    if (!isolineDoc) return false;
    view_ = std::make_unique<isoline::IsolineView>(isolineDoc->core());
    if (!app::CanvasView::OnCreate(doc, flags)) return false;
    canvas()->Bind(wxEVT_LEFT_DOWN, &CIsoline_View::OnLButtonDown, this);
    canvas()->Bind(wxEVT_LEFT_UP, &CIsoline_View::OnLButtonUp, this);
    canvas()->Bind(wxEVT_MOTION, &CIsoline_View::OnMouseMove, this);
    canvas()->Bind(wxEVT_RIGHT_UP, &CIsoline_View::OnRButtonUp, this);
    canvas()->Bind(wxEVT_MOUSEWHEEL, &CIsoline_View::OnMouseWheel, this);
    canvas()->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CIsoline_View::OnCaptureLost, this);
    canvas()->Bind(wxEVT_KEY_DOWN, &CIsoline_View::OnKeyDown, this);
    bindCommands();
    addStepControl();
    view_->setWindowReader(
        [this](isoline::WindowDetailRequest asked) { readWindow(std::move(asked)); });
    // The timer has this view as its owner, and binding by its id keeps other timers' events out.
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { pollWindowRead(); }, windowTimer_.GetId());
    // The first function says whether there is still something to scan and the second does one
    // more piece, so a long scan leaves the window responsive.
    app::scanWhileIdle(
        *canvas(), [this] { return view_ && view_->scanningRange(); },
        [this] { apply(view_->advanceRangeScan()); });
    return true;
}

// Asked for A, then B, then C while A is still being read, this starts A, keeps B, and replaces B
// with C; B is never read. The request is moved into the closure, so the worker has its own and
// does not depend on the caller's.
void CIsoline_View::readWindow(isoline::WindowDetailRequest asked) {
    if (windowRead_) {
        nextWindowRead_ = std::move(asked);
        return;
    }
    windowRead_ = std::make_unique<base::BackgroundWork<isoline::WindowDetail>>(
        [asked = std::move(asked)](base::Progress&) { return isoline::readWindowDetail(asked); });
    if (!windowTimer_.IsRunning()) windowTimer_.Start(20);
}

// Runs from the timer in the window's own thread, so the result can be applied to the canvas
// directly. While the read is unfinished it returns at once and waits for the next tick.
void CIsoline_View::pollWindowRead() {
    if (windowRead_ && !windowRead_->done()) return;
    if (windowRead_) {
        std::optional<isoline::WindowDetail> detail;
        try {
            // If this throws, detail stays empty and nothing is applied.
            detail = windowRead_->take();
        } catch (const std::exception&) {
            // A read that failed leaves the window shown from the mesh as read.
        }
        windowRead_.reset();
        if (detail && view_) apply(view_->takeWindowDetail(std::move(*detail)));
    }
    if (nextWindowRead_) {
        // The waiting request is taken out and its slot emptied before readWindow is called,
        // because readWindow may fill that slot again.
        isoline::WindowDetailRequest next = std::move(*nextWindowRead_);
        nextWindowRead_.reset();
        readWindow(std::move(next));
        return;
    }
    windowTimer_.Stop();
}

void CIsoline_View::addStepControl() {
    step_.addTo(GetFrame(), [this](int step) {
        if (view_) apply(view_->OnStep(step));
    });
    syncStep();
}

// Called after each repaint, so it must be cheap and change nothing when the step is the same. For
// a file dem.tif and the step text "day 3" the title becomes "dem.tif (day 3)"; without steps or a
// file name the title is left alone.
void CIsoline_View::syncStep() {
    if (!view_ || !document()) return;
    const isoline::MeshSource& source = document()->core().source();
    step_.show(source.band, source.bandCount, view_->hasSteps(), view_->stepText());
    // The title names the step's date after the file's name.
    const std::string& file = document()->core().rasterFile();
    if (view_->hasSteps() && !file.empty()) {
        const wxString title = wxFileNameFromPath(wxString::FromUTF8(file)) + " (" +
                               wxString::FromUTF8(view_->stepText()) + ")";
        // OnChangeFilename makes the frame show the new title. The comparison keeps this from
        // happening on each repaint.
        if (GetDocument()->GetTitle() != title) {
            GetDocument()->SetTitle(title);
            OnChangeFilename();
        }
    }
}

CIsoline_Doc* CIsoline_View::document() const {
    return dynamic_cast<CIsoline_Doc*>(GetDocument());
}

void CIsoline_View::bindCommands() {
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            app::exportPicture(GetFrame(), [this](const std::string& path) {
                return isoline::writePictureFile(*view_, path);
            });
        },
        app::kIdExportPicture);
    // Each handler captures its command by value, because row ends with the loop pass. The state
    // functions use view_ without a test, so this must run after OnCreate has made it.
    for (const isoline::CommandRow& row : isoline::viewCommands()) {
        const isoline::IsolineCommand command = row.id;
        const int id = isoline::windowIdOf(command);
        Bind(
            wxEVT_MENU, [this, command](wxCommandEvent&) { apply(view_->OnCommand(command)); }, id);
        auto state = [this, command] { return view_->commandState(command); };
        // A checkable command shows both its enabled and its checked state; the others only take
        // the enabled one.
        if (row.checkable)
            app::bindState(*this, id, state);
        else
            app::bindEnable(*this, id, [state] { return state().enabled; });
    }
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            CIsoline_Doc* doc = document();
            if (!view_ || !view_->hasLevels() || doc == nullptr) return;
            const std::optional<raster::LevelSettings> chosen =
                app::askLevels(doc->core().levelSettings(), GetFrame());
            // The dialog was cancelled: the levels and the picture stay as they are.
            if (!chosen) return;
            // A message from the view is shown first and the result is applied either way, so the
            // window ends in step with the view.
            const auto result = view_->OnLevels(*chosen);
            if (!result.message.empty())
                app::showMessage(wxString::FromUTF8(result.message), wxOK | wxICON_EXCLAMATION,
                                 GetFrame());
            apply(result);
        },
        isoline::kIdLevels);
    app::bindEnable(*this, isoline::kIdLevels, [this] { return view_ && view_->hasLevels(); });
}

void CIsoline_View::OnUpdate(wxView* sender, wxObject* hint) {
    app::CanvasView::OnUpdate(sender, hint);
    // A raster read reduced says so in the status bar.
    CIsoline_Doc* doc = document();
    // Only a mesh hint repeats the result of the last update; other updates just refresh the step
    // control and repaint.
    if (dynamic_cast<CIsoline_MeshHint*>(hint) && doc && view_) apply(view_->lastUpdate());
    syncStep();
    invalidate();
}

void CIsoline_View::resized(gdi::Size client) {
    if (view_) apply(view_->OnSize(client));
}

// The area is ignored because the view keeps its whole picture ready.
const gdi::Surface* CIsoline_View::paintPicture(const gdi::Rect&) {
    return view_ ? &view_->shownPicture() : nullptr;
}

// The status text is set even without a canvas. A full repaint takes precedence over a damaged
// rectangle, and the step control is brought up to date only with a full one, so a drag that
// damages a small area stays cheap.
void CIsoline_View::apply(const isoline::ActionResult& result) {
    showStatus(result, wxString::FromUTF8(isoline::isolineFrame().idleText));
    if (!canvas()) return;
    // The mouse is released only when this canvas holds it, since wx asserts on a release without
    // a capture.
    if (view_ && !view_->wantsMouseCapture() && canvas()->HasCapture()) canvas()->ReleaseMouse();
    if (result.repaint) {
        syncStep();
        invalidate();
    } else if (!result.damaged.isEmpty()) {
        const gdi::Rect& a = result.damaged;
        canvas()->RefreshRect(wxRect(a.left, a.top, a.width(), a.height()), false);
    }
}

void CIsoline_View::OnLButtonDown(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = drawingPointOf(event);
        apply(view_->OnLButtonDown(p));
        // Tested after the view has handled the press, which is what decides whether a drag
        // begins. The capture keeps moves and the release coming when the pointer leaves the
        // canvas, and the focus brings Escape to OnKeyDown.
        if (view_->wantsMouseCapture() && !canvas()->HasCapture()) {
            canvas()->CaptureMouse();
            canvas()->SetFocus();
        }
    }
    event.Skip();
}

void CIsoline_View::OnMouseMove(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = drawingPointOf(event);
        apply(view_->OnMouseMove(p));
    }
    event.Skip();
}

void CIsoline_View::OnLButtonUp(wxMouseEvent& event) {
    // Released before the view hears of it, so the check in apply() finds nothing left to release.
    if (canvas()->HasCapture()) canvas()->ReleaseMouse();
    if (view_) {
        const gdi::Point p = drawingPointOf(event);
        apply(view_->OnLButtonUp(p));
    }
    event.Skip();
}

void CIsoline_View::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (view_) apply(view_->OnCaptureLost());
}

void CIsoline_View::OnRButtonUp(wxMouseEvent& event) {
    if (view_) {
        const gdi::Point p = drawingPointOf(event);
        apply(view_->OnRButtonUp(p));
    }
    event.Skip();
}

// Each whole notch of the wheel is one step.
void CIsoline_View::OnMouseWheel(wxMouseEvent& event) {
    // The event is not skipped, so the turn of the wheel is used up here.
    if (view_) apply(view_->OnMouseWheel(drawingPointOf(event), wheelNotchesOf(event)));
}

void CIsoline_View::OnKeyDown(wxKeyEvent& event) {
    // Escape is taken only during a drag; at other times it passes on like any other key.
    if (view_ && event.GetKeyCode() == WXK_ESCAPE && view_->wantsMouseCapture()) {
        apply(view_->OnCancelDrag());
        return;
    }
    event.Skip();
}

/*
 * Connects the wx window to the wx-free view held in view_. Handlers for the mouse, undo, redo,
 * the toggles, the dialog and document updates call a method of that view and pass the
 * ActionResult it returns to apply(), which updates the title's modified mark, shows a message,
 * repaints and sets the status bar, in that order. Painting and printing share one picture, taken
 * from the view by paintPicture(). OnCreate has to run before the mouse and command handlers,
 * since they use view_ and are bound there.
 */
#include "quivera/ui/quivera_canvas_view.h"

#include <wx/frame.h>

#include <new>

#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"
#include "platform/app/message_box.h"
#include "quivera/ui/frame_tables.h"
#include "quivera/ui/parameters_dialog.h"
#include "quivera/ui/quivera_doc.h"
#include "quivera/view/headless_export.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQuiveraView, app::CanvasView);

namespace {

// The buttons and keys held during a mouse event, as the view layer counts them.
unsigned keysOf(const wxMouseEvent& event) {
    unsigned keys = 0;
    if (event.LeftIsDown()) keys |= quivera::kLeftButton;
    if (event.RightIsDown()) keys |= quivera::kRightButton;
    if (event.MiddleIsDown()) keys |= quivera::kMiddleButton;
    // Both extra buttons share one flag, so the view cannot tell them apart. Left button with
    // Shift held gives kLeftButton | kShiftKey.
    if (event.Aux1IsDown() || event.Aux2IsDown()) keys |= quivera::kOtherButton;
    if (event.ShiftDown()) keys |= quivera::kShiftKey;
    if (event.ControlDown()) keys |= quivera::kControlKey;
    return keys;
}

}  // namespace

bool CQuiveraView::OnCreate(wxDocument* doc, long flags) {
    auto* quiveraDoc = dynamic_cast<CQuiveraDoc*>(doc);
    if (!quiveraDoc) return false;
    // Made before the base creates the window, so a resize or update arriving during that call
    // already finds a view; resized() and OnUpdate() test view_ for the time before this.
    view_ = std::make_unique<quivera::QuiveraView>(quiveraDoc->core());
    if (!app::CanvasView::OnCreate(doc, flags)) return false;
    canvas()->setBackground(quivera::kBackgroundColor);
    canvas()->Bind(wxEVT_LEFT_DOWN, &CQuiveraView::OnLButtonDown, this);
    canvas()->Bind(wxEVT_MOTION, &CQuiveraView::OnMouseMove, this);
    canvas()->Bind(wxEVT_LEFT_UP, &CQuiveraView::OnLButtonUp, this);
    bindCommands();
    return true;
}

CQuiveraDoc* CQuiveraView::document() const {
    return dynamic_cast<CQuiveraDoc*>(GetDocument());
}

void CQuiveraView::bindCommands() {
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            app::exportPicture(GetFrame(), [this](const std::string& path) {
                return quivera::writePictureFile(*view_, path);
            });
        },
        app::kIdExportPicture);
    Bind(wxEVT_MENU, &CQuiveraView::OnParameters, this, quivera::kIdParameters);
    // One pair of handlers per switch in the table. The flag is a pointer to a member of the view
    // state and is captured by value, so the lambdas do not depend on the loop variable. The check
    // mark reads the state whenever it is asked, so it needs no update after a toggle.
    for (const quivera::ViewSwitch& s : quivera::viewSwitches()) {
        const int id = app::programCommandId(s.command);
        Bind(
            wxEVT_MENU, [this, flag = s.flag](wxCommandEvent&) { apply(view_->OnToggle(flag)); },
            id);
        app::bindCheck(*this, id, [this, flag = s.flag] { return view_->state().*flag; });
    }
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view_->OnUndo()); }, wxID_UNDO);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { apply(view_->OnRedo()); }, wxID_REDO);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            // The answer comes from the document's history each time, and without a document the
            // command is disabled.
            event.Enable(document() && document()->core().canUndo());
        },
        wxID_UNDO);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            event.Enable(document() && document()->core().canRedo());
        },
        wxID_REDO);
}

void CQuiveraView::resized(gdi::Size client) {
    if (view_) view_->OnSize(client);
}

void CQuiveraView::apply(const quivera::ActionResult& result) {
    CQuiveraDoc* doc = document();
    // Compares the two marks first, so a result that leaves the modified state alone, such as a
    // plain mouse move, does not touch the title.
    if (doc && doc->IsModified() != doc->core().modified()) doc->showModified();
    if (!result.message.empty())
        app::showMessage(wxString::FromUTF8(result.message), wxOK | wxICON_EXCLAMATION);
    if (result.repaint && canvas()) canvas()->repaintNow();
    // The status bar says what the view says: the watch readout while the arrow shows, else
    // the field's notice (which stays until the field changes again), else the idle prompt.
    const std::string& text = result.status;
    // An empty text alone means "leave the bar as it is"; only with idleStatus does it bring back
    // the prompt. An unchanged text is not written again.
    if (text == shownStatus_ || (text.empty() && !result.idleStatus)) return;
    shownStatus_ = text;
    setStatusText(text.empty() ? wxString(quivera::kIdlePrompt) : wxString::FromUTF8(text));
}

// The progress of a preview sampled away from the window; once it is over, the field's
// status (the readout, the notice or the idle prompt) again.
void CQuiveraView::showSamplingStatus(const std::string& text) {
    if (!text.empty()) {
        shownStatus_ = text;
        setStatusText(wxString::FromUTF8(text));
        return;
    }
    // The progress text is forgotten and the prompt set first, so that shownStatus_ matches the
    // bar and apply() writes only if the view has a text of its own.
    shownStatus_.clear();
    setStatusText(quivera::kIdlePrompt);
    if (!view_) return;
    quivera::ActionResult status = view_->OnUpdate();
    status.repaint = false;  // the field's status again; the picture is as it was
    apply(status);
}

void CQuiveraView::OnUpdate(wxView* sender, wxObject* hint) {
    app::CanvasView::OnUpdate(sender, hint);
    if (view_) apply(view_->OnUpdate());
}

const gdi::Surface* CQuiveraView::paintPicture(const gdi::Rect&) {
    if (!view_) return nullptr;
    try {
        return &view_->paint();
    } catch (const std::bad_alloc&) {
        return nullptr;  // the canvas shows its background
    }
}

gdi::Surface CQuiveraView::printedPicture() {
    const gdi::Surface* picture = paintPicture({});
    return picture ? *picture : gdi::Surface();
}

void CQuiveraView::OnParameters(wxCommandEvent&) {
    if (!document() || !view_) return;
    view_->OnParameters();
    CQuivera_ParametersDialog::Links links;
    links.repaint = [this] { apply(view_->OnUpdate()); };
    links.status = [this](const std::string& text) { showSamplingStatus(text); };
    int answer = wxID_CANCEL;
    bool previewEnabled = false;
    {
        CQuivera_ParametersDialog dialog(GetFrame(), *view_->parameterSession(), std::move(links),
                                         view_->state().previewEnabled);
        answer = dialog.ShowModal();
        previewEnabled = dialog.previewEnabled();
    }
    apply(view_->OnParametersClosed(answer == wxID_OK, previewEnabled));
}

void CQuiveraView::OnLButtonDown(wxMouseEvent& event) {
    apply(view_->OnLButtonDown(drawingPointOf(event)));
    event.Skip();  // the canvas takes the keyboard focus as usual
}

void CQuiveraView::OnMouseMove(wxMouseEvent& event) {
    apply(view_->OnMouseMove(drawingPointOf(event), keysOf(event)));
    event.Skip();
}

void CQuiveraView::OnLButtonUp(wxMouseEvent& event) {
    apply(view_->OnLButtonUp());
    event.Skip();
}

/*
 * Joins a drawing canvas in the main window to the document's view, and hands its picture to the
 * screen, the clipboard and the printer. Screen paints pass through watchedPicture, which adds
 * progress and cancelling around paintPicture. OnDraw and copyPicture call paintPicture directly
 * for the whole drawing, while printing asks for printedPicture instead. The canvas exists only
 * once OnCreate has got as far as making it, so the methods that use it later test for null.
 */
#include "platform/app/canvas_view.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cmath>
#include <optional>

#include "platform/app/surface_image.h"
#include "platform/app/surface_printout.h"
#include "platform/base/progress.h"
#include "platform/base/step_watch.h"

namespace app {

// The canvas is a child of the frame, not of the view, and its callbacks capture this, so it must
// not outlive the view.
CanvasView::~CanvasView() {
    if (canvas_) canvas_->Destroy();
}

bool CanvasView::OnCreate(wxDocument* doc, long flags) {
    if (!SingleView::OnCreate(doc, flags)) return false;
    // The single view lives in the main window for the whole run.
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (!frame) return false;
    SetFrame(frame);
    canvas_ = new SurfaceCanvas(frame, sizing_);
    // Both callbacks are set before the size event below, so that the first layout already reaches
    // resized().
    canvas_->setPictureSource([this](const gdi::Rect& area) { return watchedPicture(area); });
    canvas_->setResizeHook([this](gdi::Size client) { resized(client); });
    frame->SendSizeEvent();  // the canvas fills the frame's client area
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { copyPicture(); }, wxID_COPY);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, wxID_COPY);
    Activate(true);
    return true;
}

bool CanvasView::OnClose(bool deleteWindow) {
    // The base class may refuse the close; the view then stays active.
    if (!SingleView::OnClose(deleteWindow)) return false;
    Activate(false);
    return true;
}

void CanvasView::invalidate() {
    if (canvas_) canvas_->invalidate();
}

gdi::Point CanvasView::drawingPointOf(const wxMouseEvent& event) const {
    return canvas_ ? canvas_->toDrawing(event.GetPosition())
                   : gdi::Point{event.GetX(), event.GetY()};
}

int CanvasView::wheelNotchesOf(const wxMouseEvent& event) {
    // A horizontal wheel sends the same event type, so it is told apart by its axis.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return 0;
    return SurfaceCanvas::wheelNotches(event);
}

bool CanvasView::showStatus(const view::ActionResult& result, const wxString& idlePrompt) const {
    if (!result.status.empty()) {
        setStatusText(wxString::FromUTF8(result.status));
        return true;
    }
    if (!result.idleStatus) return false;
    setStatusText(idlePrompt);
    return true;
}

void CanvasView::setStatusText(const wxString& text) const {
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (frame && frame->GetStatusBar()) frame->SetStatusText(text, 0);
}

wxString CanvasView::statusText() const {
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    return frame && frame->GetStatusBar() ? frame->GetStatusBar()->GetStatusText(0) : wxString();
}

const wxString CanvasView::kDrawingCancelledText =
    "Drawing cancelled: the picture is drawn again when the view changes";

wxString CanvasView::drawingText(double fraction) {
    // Rounded down, so 0.999 shows 99% and 100% appears only when the fraction reaches 1.
    const int percent = static_cast<int>(std::floor(fraction * 100));
    return wxString::Format("Drawing... %d%% (Escape cancels)", percent);
}

void CanvasView::showDrawing(double fraction) {
    setStatusText(drawingText(fraction));
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (frame && frame->GetStatusBar()) frame->GetStatusBar()->Update();
}

const gdi::Surface* CanvasView::watchedPicture(const gdi::Rect& area) {
    // The status bar's repaint may not bring the canvas back into its own paint.
    if (painting_) return nullptr;
    painting_ = true;
    // Clears the flag on every way out, including exceptions other than Cancelled; a flag left set
    // would keep the canvas from painting again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};

    base::Progress progress;
    std::optional<wxString> before;  // the status bar's text before the first showing
    base::StepWatch watch(
        progress,
        [&](double fraction) {
            // Saved at the first showing only, or a later one would save the progress text itself.
            // A paint too short to be shown leaves the status bar untouched.
            if (!before) before = statusText();
            showDrawing(fraction);
        },
        [] { return wxGetKeyState(WXK_ESCAPE); });
    try {
        // paintPicture takes no progress argument, so the scope has to be alive while it runs.
        // Leaving the try block ends it, also when the paint is cancelled.
        const base::ProgressScope scope(progress, [&](double fraction) { watch.step(fraction); });
        const gdi::Surface* picture = paintPicture(area);
        if (before) setStatusText(*before);
        return picture;
    } catch (const base::Cancelled&) {
        // The saved status text is not put back here: the cancelled text stays in the pane to
        // explain the missing picture.
        if (canvas_) canvas_->giveUpPicture();
        setStatusText(kDrawingCancelledText);
        return nullptr;
    }
}

gdi::Rect CanvasView::wholeDrawing() const {
    // Without a canvas the rectangle is empty, which makes OnDraw and copyPicture stop before they
    // paint.
    if (!canvas_) return {};
    const gdi::Size size = canvas_->drawingSize();
    return {0, 0, size.width, size.height};
}

void CanvasView::OnDraw(wxDC* dc) {
    const gdi::Rect whole = wholeDrawing();
    if (!dc || whole.isEmpty()) return;
    if (const gdi::Surface* picture = paintPicture(whole))
        drawSurface(*dc, *picture, whole, wxPoint(0, 0));
}

bool CanvasView::copyPicture() {
    const gdi::Rect whole = wholeDrawing();
    const gdi::Surface* picture = whole.isEmpty() ? nullptr : paintPicture(whole);
    if (!picture) return false;
    const wxImage image = surfaceToImage(*picture, whole);
    if (!image.IsOk()) return false;
    // GTK hands images to other programs as PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // Opens the clipboard and closes it again when the function returns, on the failing paths too.
    wxClipboardLocker clipboard;
    if (!clipboard) return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    if (!wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)))) return false;
    wxTheClipboard->Flush();  // a clipboard manager keeps it after the program ends
    return true;
}

wxPrintout* CanvasView::OnCreatePrintout() {
    wxDocument* doc = GetDocument();
    wxDocManager* manager = doc ? doc->GetDocumentManager() : nullptr;
    // The printout calls back into this view for its picture, so the view must live as long as it
    // may print. Without a document the title is empty, and without a manager the default margins
    // apply.
    return new SurfacePrintout(
        doc ? doc->GetUserReadableName() : wxString(), [this] { return printedPicture(); },
        manager ? marginsOf(manager->GetPageSetupDialogData()) : kDefaultMargins);
}

}  // namespace app

#pragma once

#include <wx/docview.h>

#include "platform/app/single_view.h"
#include "platform/app/surface_canvas.h"
#include "platform/gdi/surface.h"
#include "platform/view/action_result.h"

// The one view of a program whose window is a SurfaceCanvas filling the main
// frame's client area: the view's picture is painted by the canvas, drawn by
// OnDraw, printed (print and preview) through a SurfacePrintout, and put on the
// clipboard by Edit > Copy.
//
// Glossary: the picture is a surface in drawing coordinates that the program's
// view layer keeps up to date; the printed picture is a whole picture made
// for paper (empty when the program does not print).
namespace app {

class CanvasView : public SingleView {
public:
    ~CanvasView() override;

    // Puts the canvas in the main window (the application's top window) and
    // makes this the active view. Programs bind their mouse handlers on
    // canvas() after calling this; a fitting canvas has already told resized()
    // its first size by then.
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // Draws the picture of the whole drawing onto dc.
    void OnDraw(wxDC* dc) override;
    // A printout of printedPicture(), scaled to the page.
    wxPrintout* OnCreatePrintout() override;

    // Edit > Copy (wxID_COPY, always enabled): the whole drawing as OnDraw draws it, from
    // paintPicture, goes to the clipboard as an image. False when there is no picture or the
    // clipboard cannot be had.
    bool copyPicture();

    SurfaceCanvas* canvas() const { return canvas_; }
    // Marks the whole window for repainting.
    void invalidate();

    // The drawing point under the pointer of a mouse event on the canvas (a scrolled
    // drawing's point, not the window's).
    gdi::Point drawingPointOf(const wxMouseEvent& event) const;
    // The whole notches of a turn of the vertical wheel, away from the user positive (a
    // delta of rotation a notch); 0 for any other wheel.
    static int wheelNotchesOf(const wxMouseEvent& event);
    // The status bar's message pane after an action: the action's text, the idle prompt
    // when it asks for that, else as it is. Returns whether the pane was written.
    bool showStatus(const view::ActionResult& result, const wxString& idlePrompt) const;
    // Writes text into the message pane of the frame's status bar, when there is one.
    void setStatusText(const wxString& text) const;
    // The message pane's text; empty without a status bar.
    wxString statusText() const;

    // The status bar's words while a long paint draws and after Escape stopped it.
    static wxString drawingText(double fraction);
    static const wxString kDrawingCancelledText;

protected:
    explicit CanvasView(CanvasSizing sizing) : sizing_(sizing) {}

    // The picture brought up to date over area (drawing coordinates); null
    // when there is nothing to show (the canvas shows its background).
    virtual const gdi::Surface* paintPicture(const gdi::Rect& area) = 0;
    // The whole drawing: the scrolling canvas's total size, or the client area.
    gdi::Rect wholeDrawing() const;
    virtual gdi::Surface printedPicture() { return {}; }
    // A fitting canvas's new client size, before the repaint it brings (see
    // SurfaceCanvas::ResizeHook); a scrolling canvas never calls it.
    virtual void resized(gdi::Size /*client*/) {}

private:
    // The canvas's paint of area: paintPicture watched, its progress in the status bar once it
    // takes long and Escape held down stopping it. A stopped paint leaves the document and the
    // view as they were, gives the picture up until the drawing changes and shows nothing.
    const gdi::Surface* watchedPicture(const gdi::Rect& area);
    // Shows the progress of a long paint at once (the paint holds the window's thread).
    void showDrawing(double fraction);

    CanvasSizing sizing_;
    SurfaceCanvas* canvas_ = nullptr;
    bool painting_ = false;
};

}  // namespace app

#pragma once

#include <wx/scrolwin.h>

#include <functional>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// The window of a view: it shows a picture drawn by the drawing layer, in one
// of two ways. A scrolling canvas shows a drawing of a fixed size and scrolls
// over it, with scroll bars that stay visible while the drawing is larger than
// the window. A fitting canvas has no scroll bars: the drawing is the client
// area, and the owner hears of every change of its size.
//
// Glossary: drawing coordinates have their origin at the top-left corner of
// the whole picture; window coordinates at the client area's top-left
// corner; the scroll position is the drawing point shown at the window's
// top-left corner (always (0, 0) when fitting); "area" is the part of the
// drawing a paint has to cover. Scrolling is in pixels: a line step and a
// page step are set by the owner, not derived from the window size.
namespace app {

enum class CanvasSizing {
    Scroll,  // a fixed drawing size (setScrollSizes), scrolled over
    Fit,     // the drawing is the client area
};

class SurfaceCanvas : public wxScrolledCanvas {
public:
    // Called at every paint with the area to repaint (drawing coordinates).
    // Returns the picture: a surface whose pixel (0, 0) is drawing point
    // (0, 0), or null when there is nothing to show. The canvas copies the
    // area from it in one block; what the surface does not cover is filled
    // with the background colour.
    using PictureSource = std::function<const gdi::Surface*(const gdi::Rect& area)>;

    // Called by a fitting canvas with the new drawing size whenever it
    // changes to a non-empty one (a minimised window is left alone), before
    // the repaint the change brings. The drawing is the client area, capped at
    // the surface limits (fittedDrawingSize): a larger window shows the
    // picture in its top-left part and the background beyond.
    using ResizeHook = std::function<void(gdi::Size drawing)>;

    explicit SurfaceCanvas(wxWindow* parent, CanvasSizing sizing = CanvasSizing::Scroll,
                           wxWindowID id = wxID_ANY);

    CanvasSizing sizing() const { return sizing_; }
    void setPictureSource(PictureSource source) { source_ = std::move(source); }
    void setResizeHook(ResizeHook hook) { resizeHook_ = std::move(hook); }
    void setBackground(gdi::ColorWord c) { background_ = c; }

    // Scrolling canvas: total drawing size, and how far a page step and a
    // line step scroll.
    void setScrollSizes(gdi::Size total, gdi::Size page, gdi::Size line);
    gdi::Size totalSize() const { return total_; }
    gdi::Size pageSize() const { return page_; }
    gdi::Size lineSize() const { return line_; }

    // The drawing point at the window's top-left corner.
    gdi::Point scrollPosition() const;
    void scrollTo(gdi::Point p);
    // The part of the drawing the window shows now.
    gdi::Rect visibleArea() const;
    gdi::Size clientSize() const;
    // The size of the whole drawing: the scrolled total, or the fitted client area.
    gdi::Size drawingSize() const;

    // The drawing a fitting canvas of this client size shows: the client area with
    // each side at most gdi::kMaxSurfaceSide, then as many of its rows as keep the
    // drawing within gdi::kMaxSurfacePixels.
    static gdi::Size fittedDrawingSize(gdi::Size client);

    // The drawing point under a point of the window (a mouse position).
    gdi::Point toDrawing(const wxPoint& window) const;
    // The whole notches of a wheel event, of either wheel (a delta of rotation a notch).
    static int wheelNotches(const wxMouseEvent& event);

    // Marks the whole window for repainting; nothing is drawn until the next paint.
    void invalidate();
    // Repaints the whole window before returning.
    void repaintNow();
    // The picture was given up (its drawing was cancelled): until the drawing changes (a
    // repaint asked for, a new size, another scroll position) paints show the background
    // without asking the picture source, so a cancelled picture is not drawn again at once.
    void giveUpPicture();
    bool pictureGivenUp() const { return givenUp_; }

private:
    void keepScrollBarsVisible();
    void onSize(wxSizeEvent& event);
    void onPaint(wxPaintEvent& event);
    void onScrollStep(wxScrollWinEvent& event);
    void onWheel(wxMouseEvent& event);
    void scrollBy(int dx, int dy);

    CanvasSizing sizing_;
    PictureSource source_;
    ResizeHook resizeHook_;
    gdi::Size lastClient_;
    gdi::ColorWord background_ = gdi::kWhite;
    gdi::Size total_;
    gdi::Size page_;
    gdi::Size line_{1, 1};
    bool givenUp_ = false;
    gdi::Point givenUpScroll_;
    gdi::Size givenUpDrawing_;
};

}  // namespace app

#pragma once

#include <functional>

#include <wx/scrolwin.h>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"

// A scrolling window that shows a picture drawn by the drawing layer.
//
// Glossary: drawing coordinates have their origin at the top-left corner of
// the whole scrollable picture; the scroll position is the drawing point shown
// at the window's top-left corner; "area" is the part of the drawing a paint
// has to cover. Scrolling is in pixels: a line step and a page step are set
// by the owner, not derived from the window size.
namespace app {

class SurfaceCanvas : public wxScrolledCanvas {
public:
    // Called at every paint with the area to repaint (drawing coordinates).
    // Returns the picture: a surface whose pixel (0, 0) is drawing point
    // (0, 0), or null when there is nothing to show. The canvas copies the
    // area from it in one block; what the surface does not cover is filled
    // with the background colour.
    using PictureSource = std::function<const gdi::Surface*(const gdi::Rect& area)>;

    explicit SurfaceCanvas(wxWindow* parent, wxWindowID id = wxID_ANY);

    void setPictureSource(PictureSource source) { source_ = std::move(source); }
    void setBackground(gdi::ColorWord c) { background_ = c; }

    // Total drawing size, and how far a page step and a line step scroll.
    void setScrollSizes(gdi::Size total, gdi::Size page, gdi::Size line);
    gdi::Size totalSize() const { return total_; }
    gdi::Size pageSize() const { return page_; }
    gdi::Size lineSize() const { return line_; }

    // The drawing point at the window's top-left corner.
    gdi::Point scrollPosition() const;
    void scrollTo(gdi::Point p);
    // The part of the drawing the window shows now.
    gdi::Rect visibleArea() const;

    // Marks the whole window for repainting; nothing is drawn until the next paint.
    void invalidate() { Refresh(false); }

private:
    void onPaint(wxPaintEvent& event);
    void onScrollStep(wxScrollWinEvent& event);
    void onWheel(wxMouseEvent& event);
    void scrollBy(int dx, int dy);

    PictureSource source_;
    gdi::ColorWord background_ = gdi::kWhite;
    gdi::Size total_;
    gdi::Size page_;
    gdi::Size line_{1, 1};
};

}  // namespace app

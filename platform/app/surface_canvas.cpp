#include "platform/app/surface_canvas.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "platform/app/surface_image.h"

namespace app {

SurfaceCanvas::SurfaceCanvas(wxWindow* parent, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE) {
    // Every paint covers every pixel it is asked for, so the background is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    DisableKeyboardScrolling();
    SetScrollRate(1, 1);
    // Handled here, wx's own scrolling (steps derived from the window size) never runs.
    Bind(wxEVT_SCROLLWIN_LINEUP, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_MOUSEWHEEL, &SurfaceCanvas::onWheel, this);
    Bind(wxEVT_PAINT, &SurfaceCanvas::onPaint, this);
}

void SurfaceCanvas::onScrollStep(wxScrollWinEvent& event) {
    const wxEventType t = event.GetEventType();
    const bool page = t == wxEVT_SCROLLWIN_PAGEUP || t == wxEVT_SCROLLWIN_PAGEDOWN;
    const int sign = t == wxEVT_SCROLLWIN_LINEUP || t == wxEVT_SCROLLWIN_PAGEUP ? -1 : 1;
    const gdi::Size step = page ? page_ : line_;
    if (event.GetOrientation() == wxVERTICAL)
        scrollBy(0, sign * step.height);
    else
        scrollBy(sign * step.width, 0);
}

// Three line steps a notch, as the desktop's wheel setting usually says.
void SurfaceCanvas::onWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const int notches = event.GetWheelRotation() / delta;
    if (notches == 0) return;
    const int lines = notches * std::max(event.GetLinesPerAction(), 1);
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        scrollBy(lines * line_.width, 0);
    else
        scrollBy(0, -lines * line_.height);
}

void SurfaceCanvas::setScrollSizes(gdi::Size total, gdi::Size page, gdi::Size line) {
    total_ = {std::max(total.width, 0), std::max(total.height, 0)};
    page_ = {std::max(page.width, 1), std::max(page.height, 1)};
    line_ = {std::max(line.width, 1), std::max(line.height, 1)};
    SetVirtualSize(total_.width, total_.height);
    Refresh(false);
}

gdi::Point SurfaceCanvas::scrollPosition() const {
    const wxPoint p = GetViewStart();  // in pixels, as the scroll rate is 1
    return {p.x, p.y};
}

void SurfaceCanvas::scrollTo(gdi::Point p) { Scroll(std::max(p.x, 0), std::max(p.y, 0)); }

void SurfaceCanvas::scrollBy(int dx, int dy) {
    const gdi::Point p = scrollPosition();
    scrollTo({p.x + dx, p.y + dy});
}

gdi::Rect SurfaceCanvas::visibleArea() const {
    const gdi::Point p = scrollPosition();
    const wxSize client = GetClientSize();
    return {p.x, p.y, p.x + client.x, p.y + client.y};
}

void SurfaceCanvas::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const gdi::Point origin = scrollPosition();
    const wxRect box = GetUpdateRegion().GetBox();  // window coordinates
    if (box.IsEmpty()) return;
    const gdi::Rect area{box.x + origin.x, box.y + origin.y, box.x + origin.x + box.width,
                         box.y + origin.y + box.height};

    const gdi::Surface* picture = source_ ? source_(area) : nullptr;
    const gdi::Rect covered = picture ? area.intersected(picture->bounds()) : gdi::Rect{};
    if (!covered.isEmpty())
        drawSurface(dc, *picture, covered,
                    wxPoint(covered.left - origin.x, covered.top - origin.y));

    // Fill whatever of the area the picture does not cover, at most four bands.
    const wxColour bg(gdi::redOf(background_), gdi::greenOf(background_),
                      gdi::blueOf(background_));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(bg));
    auto fill = [&](int l, int t, int r, int b) {
        if (r > l && b > t) dc.DrawRectangle(l - origin.x, t - origin.y, r - l, b - t);
    };
    if (covered.isEmpty()) {
        fill(area.left, area.top, area.right, area.bottom);
        return;
    }
    fill(area.left, area.top, area.right, covered.top);
    fill(area.left, covered.bottom, area.right, area.bottom);
    fill(area.left, covered.top, covered.left, covered.bottom);
    fill(covered.right, covered.top, area.right, covered.bottom);
}

}  // namespace app

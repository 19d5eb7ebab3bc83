#include "platform/app/surface_canvas.h"

#include <dlfcn.h>
#include <wx/dcclient.h>

#include <algorithm>

#include "platform/app/surface_image.h"
#include "platform/gdi/surface_limits.h"

namespace app {

namespace {

long windowStyle(CanvasSizing sizing) {
    return wxFULL_REPAINT_ON_RESIZE | (sizing == CanvasSizing::Scroll ? wxHSCROLL | wxVSCROLL : 0);
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(wxWindow* parent, CanvasSizing sizing, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, windowStyle(sizing)),
      sizing_(sizing) {
    // Every paint covers every pixel it is asked for, so the background is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SurfaceCanvas::onPaint, this);
    Bind(wxEVT_SIZE, &SurfaceCanvas::onSize, this);
    if (sizing_ == CanvasSizing::Fit) return;

    keepScrollBarsVisible();
    DisableKeyboardScrolling();
    SetScrollRate(1, 1);
    // Handled here, wx's own scrolling (steps derived from the window size) never runs.
    Bind(wxEVT_SCROLLWIN_LINEUP, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &SurfaceCanvas::onScrollStep, this);
    Bind(wxEVT_MOUSEWHEEL, &SurfaceCanvas::onWheel, this);
}

// GTK 3 overlays scroll bars on the window and hides them until the pointer
// comes near, so nothing would say that the drawing goes on beyond the
// window. Classic scroll bars take their own room and stay. The call is looked
// up at run time, as the window toolkit's headers are not ours to include; a
// toolkit without it draws classic bars anyway.
void SurfaceCanvas::keepScrollBarsVisible() {
    using GetType = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using SetOverlayScrolling = void (*)(void* scrolledWindow, int overlay);
    static const auto scrolledWindowType =
        reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA =
        reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setOverlay = reinterpret_cast<SetOverlayScrolling>(
        dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    // On GTK a window with scroll bars is a GtkScrolledWindow around the canvas.
    void* widget = GetHandle();
    if (!scrolledWindowType || !isA || !setOverlay || !widget) return;
    if (isA(widget, scrolledWindowType())) setOverlay(widget, 0);
}

void SurfaceCanvas::onSize(wxSizeEvent& event) {
    event.Skip();  // wx lays out the scroll bars
    const gdi::Size client = clientSize();
    if (sizing_ != CanvasSizing::Fit || client.width <= 0 || client.height <= 0) return;
    const gdi::Size drawing = fittedDrawingSize(client);
    if (drawing == lastClient_) return;
    lastClient_ = drawing;
    if (resizeHook_) resizeHook_(drawing);
    invalidate();
}

gdi::Size SurfaceCanvas::clientSize() const {
    const wxSize s = GetClientSize();
    return {s.x, s.y};
}

gdi::Size SurfaceCanvas::drawingSize() const {
    return sizing_ == CanvasSizing::Scroll ? total_ : fittedDrawingSize(clientSize());
}

gdi::Size SurfaceCanvas::fittedDrawingSize(gdi::Size client) {
    const int width = std::clamp(client.width, 0, gdi::kMaxSurfaceSide);
    int height = std::clamp(client.height, 0, gdi::kMaxSurfaceSide);
    if (width > 0 && std::int64_t{width} * height > gdi::kMaxSurfacePixels)
        height = static_cast<int>(gdi::kMaxSurfacePixels / width);
    return {width, height};
}

gdi::Point SurfaceCanvas::toDrawing(const wxPoint& window) const {
    const gdi::Point scroll = scrollPosition();
    return {window.x + scroll.x, window.y + scroll.y};
}

void SurfaceCanvas::invalidate() {
    givenUp_ = false;
    Refresh(false);
}

void SurfaceCanvas::repaintNow() {
    invalidate();
    Update();
}

void SurfaceCanvas::giveUpPicture() {
    givenUp_ = true;
    givenUpScroll_ = scrollPosition();
    givenUpDrawing_ = drawingSize();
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

int SurfaceCanvas::wheelNotches(const wxMouseEvent& event) {
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    return event.GetWheelRotation() / delta;
}

// Three line steps a notch, as the desktop's wheel setting usually says.
void SurfaceCanvas::onWheel(wxMouseEvent& event) {
    const int notches = wheelNotches(event);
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
    invalidate();
}

gdi::Point SurfaceCanvas::scrollPosition() const {
    if (sizing_ == CanvasSizing::Fit) return {0, 0};
    const wxPoint p = GetViewStart();  // in pixels, as the scroll rate is 1
    return {p.x, p.y};
}

void SurfaceCanvas::scrollTo(gdi::Point p) {
    Scroll(std::max(p.x, 0), std::max(p.y, 0));
}

void SurfaceCanvas::scrollBy(int dx, int dy) {
    const gdi::Point p = scrollPosition();
    scrollTo({p.x + dx, p.y + dy});
}

gdi::Rect SurfaceCanvas::visibleArea() const {
    const gdi::Point p = scrollPosition();
    const gdi::Size client = clientSize();
    return {p.x, p.y, p.x + client.width, p.y + client.height};
}

void SurfaceCanvas::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const gdi::Point origin = scrollPosition();
    const wxRect box = GetUpdateRegion().GetBox();  // window coordinates
    if (box.IsEmpty()) return;
    const gdi::Rect area{box.x + origin.x, box.y + origin.y, box.x + origin.x + box.width,
                         box.y + origin.y + box.height};

    if (givenUp_ && (scrollPosition() != givenUpScroll_ || drawingSize() != givenUpDrawing_))
        givenUp_ = false;
    const gdi::Surface* picture = source_ && !givenUp_ ? source_(area) : nullptr;
    const gdi::Rect covered = picture ? area.intersected(picture->bounds()) : gdi::Rect{};
    if (!covered.isEmpty())
        drawSurface(dc, *picture, covered,
                    wxPoint(covered.left - origin.x, covered.top - origin.y));

    // Fill whatever of the area the picture does not cover, at most four bands.
    const wxColour bg(gdi::redOf(background_), gdi::greenOf(background_), gdi::blueOf(background_));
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

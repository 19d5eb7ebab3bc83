#include "platform/app/surface_printout.h"

#include <wx/dc.h>

#include "platform/app/page_fit.h"
#include "platform/app/surface_image.h"

namespace app {

SurfacePrintout::SurfacePrintout(const wxString& title, Render render)
    : wxPrintout(title), render_(std::move(render)) {}

void SurfacePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool SurfacePrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || page != 1) return false;
    const gdi::Surface picture = render_ ? render_() : gdi::Surface();
    if (picture.width() <= 0 || picture.height() <= 0) return true;

    // The printable area in the DC's own units (printer pixels; the preview
    // may have scaled its DC to the screen).
    const wxRect pageRect = GetLogicalPageRect();
    const gdi::Rect area{pageRect.x, pageRect.y, pageRect.x + pageRect.width,
                         pageRect.y + pageRect.height};
    const gdi::Rect placed = fitToPage({picture.width(), picture.height()}, area);
    if (placed.isEmpty()) return true;
    // Scaled once here, pixel by pixel, so every printer gets the same picture.
    const wxImage image = scaledSurfaceImage(picture, {placed.width(), placed.height()});
    dc->DrawBitmap(wxBitmap(image), placed.left, placed.top, false);
    return true;
}

}  // namespace app

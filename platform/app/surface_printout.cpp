#include "platform/app/surface_printout.h"

#include <wx/dc.h>

#include "platform/app/page_fit.h"
#include "platform/app/surface_image.h"

namespace app {

SurfacePrintout::SurfacePrintout(const wxString& title, Render render, PageMargins margins)
    : wxPrintout(title), render_(std::move(render)), margins_(margins) {}

PageMargins marginsOf(const wxPageSetupDialogData& pageSetup) {
    const wxPoint topLeft = pageSetup.GetMarginTopLeft();
    const wxPoint bottomRight = pageSetup.GetMarginBottomRight();
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void setDefaultMargins(wxPageSetupDialogData& pageSetup) {
    pageSetup.SetMarginTopLeft(wxPoint(kDefaultMargins.left, kDefaultMargins.top));
    pageSetup.SetMarginBottomRight(wxPoint(kDefaultMargins.right, kDefaultMargins.bottom));
}

void SurfacePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool SurfacePrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || page != 1) return false;
    const gdi::Surface picture = render_ ? render_() : gdi::Surface();
    if (picture.width() <= 0 || picture.height() <= 0) return true;

    // The paper and the printable area in the DC's own units (printer pixels; the
    // preview may have scaled its DC to the screen), and the millimetre in them.
    const auto rectOf = [](const wxRect& r) {
        return gdi::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
    };
    const gdi::Rect printable = rectOf(GetLogicalPageRect());
    const wxRect paperPixels = GetPaperRectPixels();
    int dpiX = 0;
    int dpiY = 0;
    GetPPIPrinter(&dpiX, &dpiY);
    gdi::Rect placed;
    if (paperPixels.IsEmpty() || dpiX <= 0 || dpiY <= 0) {
        // A DC that tells neither its paper nor its resolution has no millimetre to
        // measure margins in: the printable area is all there is.
        placed = fitToPage({picture.width(), picture.height()}, printable);
    } else {
        const wxRect paper = GetLogicalPaperRect();
        const double mmX = pixelsPerMm(dpiX) * paper.width / paperPixels.width;
        const double mmY = pixelsPerMm(dpiY) * paper.height / paperPixels.height;
        placed = fitToPage({picture.width(), picture.height()}, rectOf(paper), printable, margins_,
                           mmX, mmY);
    }
    if (placed.isEmpty()) return true;
    // Scaled once here, pixel by pixel, so every printer gets the same picture.
    const wxImage image = scaledSurfaceImage(picture, {placed.width(), placed.height()});
    dc->DrawBitmap(wxBitmap(image), placed.left, placed.top, false);
    return true;
}

}  // namespace app

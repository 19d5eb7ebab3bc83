#pragma once

#include <wx/print.h>

#include <functional>

#include "platform/app/page_fit.h"
#include "platform/gdi/surface.h"

// A printout of one page showing a view's picture: the very surface the
// window shows, scaled to the room inside the page setup's margins keeping its
// proportions, and centred there (see page_fit.h). Serves printing and print
// preview alike.
namespace app {

class SurfacePrintout : public wxPrintout {
public:
    // render draws the picture at print time; an empty surface prints a blank page.
    using Render = std::function<gdi::Surface()>;

    // margins: the page setup's, in millimetres from the edges of the paper.
    SurfacePrintout(const wxString& title, Render render, PageMargins margins = kDefaultMargins);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    Render render_;
    PageMargins margins_;
};

// The margins a page setup holds, in millimetres.
PageMargins marginsOf(const wxPageSetupDialogData& pageSetup);
// Gives a page setup the default margins (15 mm on every side).
void setDefaultMargins(wxPageSetupDialogData& pageSetup);

}  // namespace app

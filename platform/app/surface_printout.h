#pragma once

#include <wx/print.h>

#include <functional>

#include "platform/gdi/surface.h"

// A printout of one page showing a view's picture: the very surface the
// window shows, scaled to the printable area keeping its proportions (see
// page_fit.h). Serves printing and print preview alike.
namespace app {

class SurfacePrintout : public wxPrintout {
public:
    // render draws the picture at print time; an empty surface prints a blank page.
    using Render = std::function<gdi::Surface()>;

    SurfacePrintout(const wxString& title, Render render);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    Render render_;
};

}  // namespace app

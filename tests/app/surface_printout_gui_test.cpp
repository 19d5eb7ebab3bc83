#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "platform/app/surface_printout.h"
#include "tests/support/gui/app_run.h"

namespace {

using SurfacePrintoutTest = GuiTest;

// Prints page 1 onto a white page of the given size, as a printer's DC would
// receive it, and returns the page's pixels.
wxImage printOnto(app::SurfacePrintout& printout, int width, int height, int dpi = 96) {
    wxBitmap page(width, height, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(dpi, dpi);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    return page.ConvertToImage();
}

gdi::ColorWord at(const wxImage& image, int x, int y) {
    return gdi::rgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

const gdi::ColorWord red = gdi::rgb(220, 0, 0);
const gdi::ColorWord blue = gdi::rgb(0, 0, 220);

// A 4 x 2 picture: red left half, blue right half.
gdi::Surface redAndBlue() {
    gdi::Surface s(4, 2, red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) s.setPixel(x, y, blue);
    return s;
}

TEST_F(SurfacePrintoutTest, ThePictureFillsThePageWidthKeepingItsProportions) {
    app::SurfacePrintout printout("picture", redAndBlue, app::PageMargins{});
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1);

    // On a 100 x 100 page it becomes 100 x 50, from row 25 to row 74.
    const wxImage page = printOnto(printout, 100, 100);
    const struct {
        int x, y;
        gdi::ColorWord color;
    } pixels[] = {
        {0, 24, gdi::kWhite}, {0, 25, red},          {49, 74, red},         {50, 25, blue},
        {99, 74, blue},       {99, 75, gdi::kWhite}, {50, 99, gdi::kWhite},
    };
    for (const auto& p : pixels) EXPECT_EQ(at(page, p.x, p.y), p.color) << p.x << "," << p.y;
}

// At 127 dpi a millimetre is 5 pixels: margins of 2, 1, 2 and 3 mm leave 10 to 90 across
// and 5 to 85 down, where the picture becomes 80 x 40 from row 25 to row 64.
TEST_F(SurfacePrintoutTest, ThePictureKeepsThePageSetupsMargins) {
    app::SurfacePrintout printout("picture", redAndBlue, app::PageMargins{2, 1, 2, 3});
    const wxImage page = printOnto(printout, 100, 100, 127);
    const struct {
        int x, y;
        gdi::ColorWord color;
    } pixels[] = {
        {9, 40, gdi::kWhite}, {10, 40, red},         {49, 40, red},         {50, 40, blue},
        {89, 40, blue},       {90, 40, gdi::kWhite}, {30, 24, gdi::kWhite}, {30, 25, red},
        {30, 64, red},        {30, 65, gdi::kWhite},
    };
    for (const auto& p : pixels) EXPECT_EQ(at(page, p.x, p.y), p.color) << p.x << "," << p.y;
}

// A printout made without margins gets the page setup's default, 15 mm: at 127 dpi
// 75 pixels on every side of a 300 x 300 page, leaving 150 x 150, where the picture
// becomes 150 x 75 from row 112 to row 186.
TEST_F(SurfacePrintoutTest, TheDefaultMarginsAreFifteenMillimetres) {
    wxPageSetupDialogData pageSetup;
    app::setDefaultMargins(pageSetup);
    EXPECT_EQ(app::marginsOf(pageSetup), app::kDefaultMargins);
    app::SurfacePrintout printout("picture", redAndBlue);
    const wxImage page = printOnto(printout, 300, 300, 127);
    EXPECT_EQ(at(page, 74, 150), gdi::kWhite);
    EXPECT_EQ(at(page, 75, 150), red);
    EXPECT_EQ(at(page, 224, 150), blue);
    EXPECT_EQ(at(page, 225, 150), gdi::kWhite);
    EXPECT_EQ(at(page, 150, 111), gdi::kWhite);
    EXPECT_EQ(at(page, 150, 112), blue);
    EXPECT_EQ(at(page, 150, 186), blue);
    EXPECT_EQ(at(page, 150, 187), gdi::kWhite);
}

TEST_F(SurfacePrintoutTest, AnEmptyPictureLeavesThePageBlank) {
    app::SurfacePrintout printout("nothing", [] { return gdi::Surface(); });
    const wxImage page = printOnto(printout, 20, 20);
    EXPECT_EQ(at(page, 10, 10), gdi::kWhite);
}

}  // namespace

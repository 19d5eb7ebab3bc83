/*
 * Builds the About dialog in its constructor: icon at the left, version and description beside it,
 * OK button below.
 */
#include "terrava/ui/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/app/surface_image.h"
#include "platform/cli/version.h"
#include "terrava/view/program_icon_picture.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Terrava") {
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(
        new wxStaticText(this, wxID_ANY, wxString("Terrava Version ") + cli::programVersion()), 0,
        wxBOTTOM, 6);
    text->Add(new wxStaticText(this, wxID_ANY,
                               "A function sampled on a regular grid:\n"
                               "colour map, isolines, hachures and legend."));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const int size = 32;
    // The icon is drawn at 32 x 32 pixels by the program's own painter, then converted from
    // surface to image to bitmap for wxWidgets.
    top->Add(new wxStaticBitmap(this, wxID_ANY,
                                wxBitmap(app::surfaceToImage(terrava::drawTerravaIcon(size),
                                                             gdi::Rect{0, 0, size, size}))),
             0, wxALL, 12);
    top->Add(text, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    all->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 12);
    // Fitting comes after every control is added, because it takes the size from them; centring
    // comes last because it needs that final size.
    SetSizerAndFit(all);
    CentreOnParent();
}

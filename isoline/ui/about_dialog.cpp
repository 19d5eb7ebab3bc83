/*
 * Builds the box from nested sizers: icon and text side by side in a titled group, and that group
 * above the button. versionLine is static, so the text can be had without a dialog.
 */
#include "isoline/ui/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "isoline/view/program_icon_picture.h"
#include "platform/app/surface_image.h"
#include "platform/cli/version.h"

CIsoline_DlgAbout::CIsoline_DlgAbout(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Isoline") {
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "About ...");
    // Controls inside the group are children of the static box, not of the dialog, as wx
    // recommends for the contents of a wxStaticBoxSizer.
    wxWindow* box = group->GetStaticBox();
    const int iconSize = 32;
    group->Add(
        new wxStaticBitmap(box, wxID_ANY,
                           wxBitmap(app::surfaceToImage(isoline::drawIsolineIcon(iconSize),
                                                        gdi::Rect{0, 0, iconSize, iconSize}))),
        0, wxALL, 12);
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(box, wxID_ANY, versionLine()), 0, wxBOTTOM, 6);
    text->Add(new wxStaticText(box, wxID_ANY,
                               "A scalar field on a rectilinear mesh:\n"
                               "colour map, isolines, mesh lines and legend."));
    group->Add(text, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(group, 1, wxEXPAND | wxALL, 12);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    all->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 12);
    // Fitting waits until everything is added, since it sizes the dialog to its contents; centring
    // comes last because it uses that size.
    SetSizerAndFit(all);
    CentreOnParent();
}

wxString CIsoline_DlgAbout::versionLine() {
    return wxString("Isoline Version ") + cli::programVersion();
}

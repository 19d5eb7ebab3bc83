/*
 * Lays out the About box as one row, with the icon, a column of two texts and the OK button, and
 * sizes the window to fit it. The version text comes from a static method, so it can be had
 * without a dialog.
 */
#include "quivera/ui/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/app/surface_image.h"
#include "platform/cli/version.h"
#include "quivera/view/program_icon_picture.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Quivera") {
    // The icon at the left, the two texts beside it, OK at the top right.
    constexpr int kIconSize = 32;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(
        new wxStaticBitmap(this, wxID_ANY,
                           wxBitmap(app::surfaceToImage(quivera::drawQuiveraIcon(kIconSize),
                                                        gdi::Rect{0, 0, kIconSize, kIconSize}))),
        0, wxALL, 12);
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(this, wxID_ANY, versionLine()), 0, wxBOTTOM, 6);
    text->Add(new wxStaticText(this, wxID_ANY,
                               "A plane vector field from two formulas:\n"
                               "arrows, magnitude bands and a legend."));
    // Proportion 1 gives spare width to the texts; the icon and the button keep their own sizes.
    row->Add(text, 1, wxTOP | wxBOTTOM, 12);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    row->Add(ok, 0, wxALL, 12);
    // Comes last because the window takes its size from what the sizer holds now, and centring
    // needs that size.
    SetSizerAndFit(row);
    CentreOnParent();
}

wxString CAboutDlg::versionLine() {
    return wxString("Quivera Version ") + cli::programVersion();
}

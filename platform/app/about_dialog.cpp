/*
 * Builds the whole dialog in its constructor: an icon and text row, an OK button beside or below
 * it, then the final size and position. The layout value is tested twice, first to choose the
 * row's sizer and the parent of its controls, then to place the button.
 */
#include "platform/app/about_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/app/surface_image.h"
#include "platform/cli/version.h"

namespace app {

namespace {

constexpr int kIconSize = 32;

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent, const AboutDescription& about)
    : wxDialog(parent, wxID_ANY, wxString("About ") + about.program) {
    // The icon and the texts beside it, in a group box or straight on the dialog.
    wxBoxSizer* row = nullptr;
    // Controls inside a group box are made children of the box itself, while the OK button stays a
    // child of the dialog.
    wxWindow* owner = this;
    if (about.layout == AboutLayout::InGroupBox) {
        auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "About ...");
        owner = group->GetStaticBox();
        row = group;
    } else {
        row = new wxBoxSizer(wxHORIZONTAL);
    }
    row->Add(new wxStaticBitmap(owner, wxID_ANY,
                                wxBitmap(surfaceToImage(about.icon(kIconSize),
                                                        gdi::Rect{0, 0, kIconSize, kIconSize}))),
             0, wxALL, 12);
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(owner, wxID_ANY, versionLine(about.program)), 0, wxBOTTOM, 6);
    text->Add(new wxStaticText(owner, wxID_ANY, about.description));

    if (about.layout == AboutLayout::OkBeside) {
        // No side borders here: the icon and the button bring their own 12 pixels on either side
        // of the text.
        row->Add(text, 1, wxTOP | wxBOTTOM, 12);
        // The standard wxID_OK identifier lets wxDialog close itself on a click without a handler.
        auto* ok = new wxButton(this, wxID_OK, "OK");
        ok->SetDefault();
        row->Add(ok, 0, wxALL, 12);
        SetSizerAndFit(row);
    } else {
        row->Add(text, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
        auto* all = new wxBoxSizer(wxVERTICAL);
        if (about.layout == AboutLayout::InGroupBox) {
            all->Add(row, 1, wxEXPAND | wxALL, 12);
        } else {
            all->Add(row, 1, wxEXPAND);
        }
        auto* ok = new wxButton(this, wxID_OK, "OK");
        ok->SetDefault();
        all->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 12);
        SetSizerAndFit(all);
    }
    // Centring needs the final size, so it follows SetSizerAndFit in both branches.
    CentreOnParent();
}

wxString AboutDialog::versionLine(const char* program) {
    return wxString(program) + " Version " + cli::programVersion();
}

}  // namespace app

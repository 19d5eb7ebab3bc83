#pragma once

#include <wx/dialog.h>

// The About box: inside a group "About ...", the program's icon, its name and version and a
// line on what it shows; below, the OK button that closes it.
class CIsoline_DlgAbout : public wxDialog {
public:
    explicit CIsoline_DlgAbout(wxWindow* parent);

    // "Isoline Version 1.0.0": the version is the one --version prints.
    static wxString versionLine();
};

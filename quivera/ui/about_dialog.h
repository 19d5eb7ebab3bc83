#pragma once

#include <wx/dialog.h>

// The About box: the program's icon, name and version, and an OK button.
class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);

    // "Quivera Version 1.0.0": the one version of the project.
    static wxString versionLine();
};

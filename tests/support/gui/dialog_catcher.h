#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <vector>

// Stands in for the user in front of a modal dialog: notes what it showed and
// closes it with OK at once.
class DialogCatcher : public wxModalDialogHook {
public:
    DialogCatcher() { Register(); }
    ~DialogCatcher() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        for (const wxWindow* child : dialog->GetChildren()) labels.push_back(child->GetLabel());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    std::vector<wxString> titles;
    std::vector<wxString> labels;  // of every control the dialogs showed
};

#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>
#include <vector>

// Stands in for the user in front of a modal dialog: notes what it showed and
// closes it at once, with OK unless an answer is given. The answer sees the
// dialog before it closes (it may read it or set what the user would choose)
// and returns the button: wxID_OK, wxID_CANCEL...
class DialogCatcher : public wxModalDialogHook {
public:
    using Answer = std::function<int(wxDialog& dialog)>;

    explicit DialogCatcher(Answer answer = {}) : answer_(std::move(answer)) { Register(); }
    ~DialogCatcher() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        noteLabels(*dialog);
        return answer_ ? answer_(*dialog) : wxID_OK;
    }
    void Exit(wxDialog*) override {}

    std::vector<wxString> titles;
    std::vector<wxString> labels;  // of every control the dialogs showed, those in group boxes too

private:
    void noteLabels(const wxWindow& parent) {
        for (const wxWindow* child : parent.GetChildren()) {
            labels.push_back(child->GetLabel());
            noteLabels(*child);
        }
    }

    Answer answer_;
};

#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "quivera/field/field_result.h"
#include "quivera/field/parameter_preview.h"
#include "quivera/view/parameter_session.h"

// The "Parameters" dialog: every parameter of the field but the colours, in edits laid
// out as the rows of the design (the two functions with a line of help between them;
// the domains; grid, levels and legend width; C0 with its trackbar, the arrow head and
// the probability; "Enable preview" and OK). With "Enable preview" ticked, each edit
// whose value is acceptable on its own is applied at once and the view repaints; OK
// checks all values together, shows the first refusal in a message box (a bad formula
// with why and where, its edit then holding the offending characters selected) and
// applies them all. A status line under the edits says why a typed formula is refused,
// or how the language groups it where the usual rules would not. Esc and the close box cancel,
// keeping whatever the preview applied.
//
// The dialog holds no field logic: it lays out and reads the controls against a wx-free
// session (quivera/view/parameter_session.h), which previews each edit, samples a big
// field on another thread, and checks and commits OK's values; the spinners' steps and
// the trackbar's texts are quivera/field/parameter_preview.h. The dialog turns the
// session's wheel from a timer while a preview is sampled away; OK and the ways out first
// wait for the newest preview, so they find the field as a preview at once would have
// left it.
class CQuivera_ParametersDialog : public wxDialog {
public:
    // What the dialog's answers do outside it, in the window.
    struct Links {
        std::function<void()> repaint;  // a preview changed the field: repaint now
        // The status bar's line while a big field is sampled; an empty one when it is over.
        std::function<void(const std::string&)> status;
    };

    // The resource's control ids, kept for the tests and for wx's own lookups.
    static constexpr int kIdGridNSpinner = 1008;
    static constexpr int kIdGridMSpinner = 1009;
    static constexpr int kIdLevelSpinner = 1012;
    static constexpr int kIdC0Trackbar = 1019;
    static constexpr int kIdPreview = 1020;
    static int idOf(quivera::ParameterEdit edit);

    // The controls of session, which must outlive the dialog; previewEnabled: the
    // remembered state of "Enable preview".
    CQuivera_ParametersDialog(wxWindow* parent, quivera::ParameterSession& session, Links links,
                              bool previewEnabled);

    // After OK: whether "Enable preview" was ticked.
    bool previewEnabled() const { return previewEnabled_; }

    // The controls.
    wxTextCtrl& edit(quivera::ParameterEdit e) const { return *edits_[index(e)]; }
    wxSpinButton& spinner(int id) const;
    wxSlider& c0Trackbar() const { return *trackbar_; }
    wxCheckBox& previewBox() const { return *preview_; }
    // The line under the edits that says why a typed formula is refused, or how the
    // language groups it; empty while there is nothing to say.
    wxString statusLine() const;

    // Whether the X (Y) function's text changed since the dialog opened (or the last OK).
    bool xEdited() const { return session_.xEdited(); }
    bool yEdited() const { return session_.yEdited(); }

    // OK's checks and commit: false after showing the first refusal's message.
    bool applyParameters();

    // A preview waits to be sampled or is being sampled away from the field.
    bool previewBusy() const { return session_.busy(); }
    // How far the sampling under way has come; nothing while none runs.
    std::optional<quivera::PreviewScheduler::Progress> previewProgress() const {
        return session_.progress();
    }

private:
    static constexpr std::size_t kEditCount = 14;
    static std::size_t index(quivera::ParameterEdit e) { return static_cast<std::size_t>(e); }

    void createControls();
    void fillControls();
    void OnEditChanged(quivera::ParameterEdit edit);
    void OnSamplingTimer(wxTimerEvent& event);
    // Does what a step of the session asks of the window.
    void follow(const quivera::SessionAnswer& answer);
    void settlePreview();
    void OnSpin(int spinnerId, int step);
    void OnEditKey(wxKeyEvent& event, int spinnerId);
    void followC0();
    void OnTrackbar(wxCommandEvent& event);
    void OnPreviewClicked(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel();
    void selectFormulaFault(const quivera::FieldResult& result);
    quivera::ParameterTexts typedTexts() const;  // the texts of the edits as they stand

    quivera::ParameterSession& session_;
    Links links_;
    bool previewEnabled_;
    std::array<wxTextCtrl*, kEditCount> edits_{};
    wxSpinButton* spinners_[3] = {};
    wxSlider* trackbar_ = nullptr;
    wxCheckBox* preview_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxTimer samplingTimer_;  // turns the session's wheel while a preview is sampled away
};

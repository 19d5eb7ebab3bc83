#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>
#include <string>

#include "quivera/field/field_result.h"
#include "quivera/field/parameter_preview.h"
#include "quivera/field/parameters.h"
#include "quivera/field/vector_field.h"

// The "Parameters" dialog: every parameter of the field but the colours, in edits laid
// out as the rows of the design (the two functions with a line of help between them;
// the domains; grid, levels and legend width; C0 with its trackbar, the arrow head and
// the probability; "Enable preview" and OK). With "Enable preview" ticked, each edit
// whose value is acceptable on its own is applied at once and the view repaints; OK
// checks all values together, shows the first refusal in a message box and applies them
// all. Esc and the close box cancel, keeping whatever the preview applied.
//
// The dialog holds no field logic: the preview, the spinners' steps and the trackbar's
// texts are quivera/field/parameter_preview.h, OK's checks quivera/field/parameters.h.
class CQuivera_ParametersDialog : public wxDialog {
public:
    // What the dialog changes outside itself.
    struct Links {
        const quivera::VectorField* field = nullptr;  // the field the edits show
        // One edit's preview, applied through the document; whether the field changed.
        std::function<bool(quivera::ParameterEdit, const std::string&)> preview;
        std::function<void()> repaint;  // a preview changed the field: repaint now
        // OK's commit: the values checked and applied (through the document, so that
        // the view hears of it), or the message of the first refusal.
        std::function<quivera::FieldResult(const quivera::ParameterValues&)> apply;
    };

    // The resource's control ids, kept for the tests and for wx's own lookups.
    static constexpr int kIdGridNSpinner = 1008;
    static constexpr int kIdGridMSpinner = 1009;
    static constexpr int kIdLevelSpinner = 1012;
    static constexpr int kIdC0Trackbar = 1019;
    static constexpr int kIdPreview = 1020;
    static int idOf(quivera::ParameterEdit edit);

    // previewEnabled: the remembered state of "Enable preview".
    CQuivera_ParametersDialog(wxWindow* parent, Links links, bool previewEnabled);

    // After OK: whether "Enable preview" was ticked.
    bool previewEnabled() const { return previewEnabled_; }

    // The controls.
    wxTextCtrl& edit(quivera::ParameterEdit e) const { return *edits_[index(e)]; }
    wxSpinButton& spinner(int id) const;
    wxSlider& c0Trackbar() const { return *trackbar_; }
    wxCheckBox& previewBox() const { return *preview_; }

    bool xEdited = false;  // the X function's text changed since the dialog opened
    bool yEdited = false;

    // OK's checks and commit: false after showing the first refusal's message.
    bool applyParameters();

private:
    static constexpr std::size_t kEditCount = 14;
    static std::size_t index(quivera::ParameterEdit e) { return static_cast<std::size_t>(e); }

    void createControls();
    void fillControls();
    void OnEditChanged(quivera::ParameterEdit edit);
    void OnSpin(int spinnerId, int step);
    void OnEditKey(wxKeyEvent& event, int spinnerId);
    void followC0();
    void OnTrackbar(wxCommandEvent& event);
    void OnPreviewClicked(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel();

    Links links_;
    bool previewEnabled_;
    std::array<wxTextCtrl*, kEditCount> edits_{};
    wxSpinButton* spinners_[3] = {};
    wxSlider* trackbar_ = nullptr;
    wxCheckBox* preview_ = nullptr;
};

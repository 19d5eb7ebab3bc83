/*
 * Runs the parameters dialog: it builds the controls, shows the session's texts in them, and
 * passes what the user types back to the session. A keystroke, a spinner step and a trackbar move
 * all end as a text change of some edit, which updates the status line and may start a preview in
 * the session. A timer polls that preview while it is busy, and answers that ask for a repaint go
 * out through the links. Ticking the preview box and pressing OK both read all the edits together
 * and apply them, and OK closes the dialog only when they are accepted.
 */
#include "quivera/ui/parameters_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/app/message_box.h"
#include "quivera/formula/formula_diagnosis.h"

using quivera::ParameterEdit;

namespace {

// Each edit with its resource id.
struct EditId {
    ParameterEdit edit;
    int id;
};
// Serves both ways: createControls takes each edit's window id from here, and the constructor
// binds text changes by walking the same rows. An edit without a row would get wxID_ANY and its
// typing would go unnoticed.
constexpr EditId kEditIds[] = {
    {ParameterEdit::XFunction, 1000},  {ParameterEdit::YFunction, 1013},
    {ParameterEdit::XMin, 1001},       {ParameterEdit::XMax, 1002},
    {ParameterEdit::YMin, 1003},       {ParameterEdit::YMax, 1004},
    {ParameterEdit::YSteps, 1006},     {ParameterEdit::XSteps, 1007},
    {ParameterEdit::LevelCount, 1011}, {ParameterEdit::LegendWidth, 1017},
    {ParameterEdit::C0, 1010},         {ParameterEdit::ArrowDx, 1016},
    {ParameterEdit::ArrowDy, 1018},    {ParameterEdit::Probability, 1014},
};

// Each spinner with the edit it steps.
struct SpinnerOf {
    int id;
    ParameterEdit edit;
};
// The row order is the slot order: row k belongs to spinners_[k], so it must match the slots 0, 1
// and 2 that createControls passes to addSpinner.
constexpr SpinnerOf kSpinners[] = {
    {CQuivera_ParametersDialog::kIdGridNSpinner, ParameterEdit::YSteps},
    {CQuivera_ParametersDialog::kIdGridMSpinner, ParameterEdit::XSteps},
    {CQuivera_ParametersDialog::kIdLevelSpinner, ParameterEdit::LevelCount},
};

constexpr const char* kHelp =
    "Use real numbers, variables (x, y), operations (+,-,*, /,^),\n functions (exp, ln, sin, "
    "cos, tg, arctg, abs) to construct functions.";

// How often the dialog looks after a preview sampled away from the window, in ms.
constexpr int kSamplingTick = 40;

// A spinner's position stays here; only its steps count.
constexpr int kSpinnerRest = 0;
// The range runs this far to both sides of the rest position, so neither arrow is ever at its
// limit and both keep sending events.
constexpr int kSpinnerReach = 1000;

std::string textOf(const wxTextCtrl& edit) {
    return edit.GetValue().utf8_string();
}

}  // namespace

int CQuivera_ParametersDialog::idOf(ParameterEdit edit) {
    for (const EditId& e : kEditIds) {
        if (e.edit == edit) return e.id;
    }
    return wxID_ANY;
}

CQuivera_ParametersDialog::CQuivera_ParametersDialog(wxWindow* parent,
                                                     quivera::ParameterSession& session,
                                                     Links links, bool previewEnabled)
    : wxDialog(parent, wxID_ANY, "Parameters"),
      session_(session),
      links_(std::move(links)),
      previewEnabled_(previewEnabled) {
    // The controls come first, because the bindings below dereference the edits, the spinners, the
    // trackbar and the check box.
    createControls();
    fillControls();
    samplingTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, &CQuivera_ParametersDialog::OnSamplingTimer, this);

    // Text changes are command events and travel up from the edit to the dialog, so one binding
    // per id on the dialog is enough. The edit is captured by value, as e is gone when the handler
    // runs.
    for (const EditId& e : kEditIds) {
        Bind(
            wxEVT_TEXT, [this, edit = e.edit](wxCommandEvent&) { OnEditChanged(edit); }, e.id);
    }
    for (int k = 0; k < 3; ++k) {
        const int id = kSpinners[k].id;
        spinners_[k]->Bind(wxEVT_SPIN_UP, [this, id](wxSpinEvent& event) {
            OnSpin(id, +1);
            event.Veto();  // the spinner stays at rest; the edit holds the number
        });
        spinners_[k]->Bind(wxEVT_SPIN_DOWN, [this, id](wxSpinEvent& event) {
            OnSpin(id, -1);
            event.Veto();
        });
        // Key events do not travel up to the parent, so this one is bound on the edit itself.
        edit(kSpinners[k].edit).Bind(wxEVT_KEY_DOWN, [this, id](wxKeyEvent& event) {
            OnEditKey(event, id);
        });
    }
    trackbar_->Bind(wxEVT_SLIDER, &CQuivera_ParametersDialog::OnTrackbar, this);
    preview_->Bind(wxEVT_CHECKBOX, &CQuivera_ParametersDialog::OnPreviewClicked, this);
    // The handler does not skip the event, so wxDialog's own closing on OK does not run and a
    // refused value can keep the dialog open.
    Bind(wxEVT_BUTTON, &CQuivera_ParametersDialog::OnOK, this, wxID_OK);
    // There is no Cancel button: Esc and the close box cancel.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            OnCancel();
        else
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

void CQuivera_ParametersDialog::createControls() {
    // Widths are given in dialog units, which scale with the font; the height of -1 leaves the
    // control its default height.
    const auto du = [this](int x) { return wxDLG_UNIT(this, wxSize(x, -1)); };
    // A group box at least as wide as its title, which GTK would otherwise cut.
    const auto group = [this](const char* title) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, title);
        box->SetMinSize(GetTextExtent(title).x + wxDLG_UNIT(this, wxSize(12, 0)).x, -1);
        return box;
    };
    // An edit inside a group box, as wide as width dialog units (0: the box's width).
    const auto addEdit = [&](wxStaticBoxSizer* box, ParameterEdit e, int width) {
        auto* control = new wxTextCtrl(box->GetStaticBox(), idOf(e), "", wxDefaultPosition,
                                       width > 0 ? du(width) : wxDefaultSize);
        // edit() relies on this entry, so each edit has to be added here before anything reads or
        // fills it.
        edits_[index(e)] = control;
        box->Add(control, width > 0 ? 0 : 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return control;
    };
    const auto addLabel = [](wxStaticBoxSizer* box, const char* text) {
        box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, text), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    };
    // Adds a vertical spinner to the box and keeps it under slot, which must be the row of id in
    // kSpinners.
    const auto addSpinner = [&](wxStaticBoxSizer* box, int id, int slot) {
        auto* spinner = new wxSpinButton(box->GetStaticBox(), id, wxDefaultPosition, wxDefaultSize,
                                         wxSP_VERTICAL | wxSP_ARROW_KEYS);
        spinner->SetRange(-kSpinnerReach, kSpinnerReach);
        spinner->SetValue(kSpinnerRest);
        spinners_[slot] = spinner;
        box->Add(spinner, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 3);
    };

    auto* all = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = group("X function");
    addEdit(box, ParameterEdit::XFunction, 0);
    all->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);
    all->Add(new wxStaticText(this, wxID_ANY, kHelp), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    box = group("Y function");
    addEdit(box, ParameterEdit::YFunction, 0);
    all->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    auto* domains = new wxBoxSizer(wxHORIZONTAL);
    box = group("X domain (a - b)");
    addEdit(box, ParameterEdit::XMin, 46);
    addLabel(box, "-");
    addEdit(box, ParameterEdit::XMax, 46);
    domains->Add(box, 1, wxRIGHT, 4);
    box = group("Y domain (c - d)");
    addEdit(box, ParameterEdit::YMin, 46);
    addLabel(box, "-");
    addEdit(box, ParameterEdit::YMax, 46);
    domains->Add(box, 1);
    all->Add(domains, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    auto* counts = new wxBoxSizer(wxHORIZONTAL);
    box = group("Grid (N x M)");
    addEdit(box, ParameterEdit::YSteps, 26);
    addSpinner(box, kIdGridNSpinner, 0);
    addLabel(box, "x");
    addEdit(box, ParameterEdit::XSteps, 26);
    addSpinner(box, kIdGridMSpinner, 1);
    counts->Add(box, 0, wxRIGHT, 4);
    box = group("Levels (n)");
    addEdit(box, ParameterEdit::LevelCount, 26);
    addSpinner(box, kIdLevelSpinner, 2);
    counts->Add(box, 0, wxRIGHT, 4);
    box = group("Legend width %");
    addEdit(box, ParameterEdit::LegendWidth, 40);
    counts->Add(box, 1);
    all->Add(counts, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    box = group("C0");
    trackbar_ = new wxSlider(box->GetStaticBox(), kIdC0Trackbar, 0, 0, quivera::kC0TrackbarMax,
                             wxDefaultPosition, du(44), wxSL_HORIZONTAL);
    box->Add(trackbar_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    addEdit(box, ParameterEdit::C0, 34);
    arrows->Add(box, 0, wxRIGHT, 4);
    box = group("Arrow (dx)");
    addEdit(box, ParameterEdit::ArrowDx, 36);
    arrows->Add(box, 0, wxRIGHT, 4);
    box = group("Arrow (dy)");
    addEdit(box, ParameterEdit::ArrowDy, 36);
    arrows->Add(box, 0, wxRIGHT, 4);
    box = group("Probability");
    addEdit(box, ParameterEdit::Probability, 36);
    arrows->Add(box, 1);
    all->Add(arrows, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    // The label changes with the typing: without automatic resizing it keeps the width the layout
    // gave it, and a longer text is cut with an ellipsis.
    status_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // Reserves one line of height even while the label is empty, since the dialog is fitted to its
    // contents once, below.
    status_->SetMinSize(wxSize(-1, status_->GetCharHeight()));
    all->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    preview_ = new wxCheckBox(this, kIdPreview, "Enable preview");
    bottom->Add(preview_, 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    bottom->Add(ok, 0, wxALIGN_CENTER_VERTICAL);
    all->Add(bottom, 0, wxEXPAND | wxALL, 7);
    // Fitting needs the complete sizer tree, and centring needs the fitted size, so these two come
    // last and in this order.
    SetSizerAndFit(all);
    CentreOnParent();
}

// The controls show the field; "Enable preview" is ticked only once they do, so that
// filling them previews nothing.
void CQuivera_ParametersDialog::fillControls() {
    preview_->SetValue(false);
    const quivera::ParameterTexts& texts = session_.shown();
    // ChangeValue sends no change event: nothing counts as edited or previews.
    for (const quivera::ParameterEditText& e : quivera::parameterEditTexts())
        edit(e.edit).ChangeValue(wxString::FromUTF8(texts.*e.text));
    // No edit has been changed yet, so the shown texts stand for the typed ones too and no edit is
    // named.
    status_->SetLabel(wxString::FromUTF8(quivera::parameterStatusText(texts, texts, std::nullopt)));
    trackbar_->SetValue(quivera::trackbarPositionOf(session_.field().c0));
    preview_->SetValue(previewEnabled_);
}

wxSpinButton& CQuivera_ParametersDialog::spinner(int id) const {
    for (int k = 0; k < 3; ++k) {
        if (kSpinners[k].id == id) return *spinners_[k];
    }
    // An id that is not in the table yields the first spinner.
    return *spinners_[0];
}

// Every text change ends here, typed or set with SetValue. The trackbar is brought into line
// before the session gets the text, and the session is told whether preview is ticked.
void CQuivera_ParametersDialog::OnEditChanged(ParameterEdit e) {
    const std::string text = textOf(edit(e));
    status_->SetLabel(
        wxString::FromUTF8(quivera::parameterStatusText(typedTexts(), session_.shown(), e)));
    if (e == ParameterEdit::C0) followC0();
    follow(session_.OnEditChanged(e, text, preview_->IsChecked()));
}

// Carries out what the session answered, then keeps the timer in step with it: running while a
// preview is busy, stopped otherwise. Either link may be empty, hence the tests before the calls.
void CQuivera_ParametersDialog::follow(const quivera::SessionAnswer& answer) {
    if (answer.repaint && links_.repaint) links_.repaint();
    if (answer.samplingStatus && links_.status) links_.status(*answer.samplingStatus);
    if (session_.busy()) {
        // Starting a running timer would begin its interval anew, so quick typing could keep
        // putting off the next tick.
        if (!samplingTimer_.IsRunning()) samplingTimer_.Start(kSamplingTick);
    } else {
        samplingTimer_.Stop();
    }
}

// Each tick goes back through follow, which stops the timer once the session is no longer busy.
void CQuivera_ParametersDialog::OnSamplingTimer(wxTimerEvent&) {
    follow(session_.OnSamplingTick());
}

// Waits for the newest preview, so that the field is as a preview at once would have
// left it.
void CQuivera_ParametersDialog::settlePreview() {
    if (!previewBusy()) return;
    samplingTimer_.Stop();
    follow(session_.settle());
}

// Steps the number in the spinner's edit by +1 or -1. The level count has a stepping rule of its
// own, the two grid counts share the other; when the rule gives no value, the edit stays as it is.
void CQuivera_ParametersDialog::OnSpin(int spinnerId, int step) {
    for (const SpinnerOf& s : kSpinners) {
        if (s.id != spinnerId) continue;
        const std::string text = textOf(edit(s.edit));
        const std::optional<std::string> stepped = s.edit == ParameterEdit::LevelCount
                                                       ? quivera::stepLevelCount(text, step)
                                                       : quivera::stepGridCount(text, step);
        // Set as typed text, so the preview sees it.
        if (stepped) edit(s.edit).SetValue(wxString::FromUTF8(*stepped));
    }
}

// The arrow keys in an edit with a spinner step it, as the spinner's arrows do.
void CQuivera_ParametersDialog::OnEditKey(wxKeyEvent& event, int spinnerId) {
    // The arrows are consumed here, so they do not also move the caret; other keys must be skipped
    // on or the edit could not be typed in.
    if (event.GetKeyCode() == WXK_UP)
        OnSpin(spinnerId, +1);
    else if (event.GetKeyCode() == WXK_DOWN)
        OnSpin(spinnerId, -1);
    else
        event.Skip();
}

// The trackbar follows a typed C0. A text the trackbar wrote itself, the one of its own
// position, leaves it where the user put it, and moving it writes nothing back.
void CQuivera_ParametersDialog::followC0() {
    const std::string text = textOf(edit(ParameterEdit::C0));
    // Moving the trackbar writes its position's text into the edit, and that change comes back
    // here through OnEditChanged; the comparison ends the round trip. An empty edit, as while
    // retyping, leaves the trackbar alone too.
    if (text.empty() || text == quivera::c0TextAt(trackbar_->GetValue())) return;
    trackbar_->SetValue(quivera::trackbarPositionOf(quivera::readParameterReal(text)));
}

void CQuivera_ParametersDialog::OnTrackbar(wxCommandEvent&) {
    // SetValue, unlike ChangeValue, sends a change event, so the status line and the preview
    // follow the trackbar.
    edit(ParameterEdit::C0).SetValue(quivera::c0TextAt(trackbar_->GetValue()));
}

// Unticking changes nothing in the field. Ticking first lets a running preview finish, so that it
// cannot land after the values applied here.
void CQuivera_ParametersDialog::OnPreviewClicked(wxCommandEvent&) {
    if (!preview_->IsChecked()) return;
    settlePreview();
    applyParameters();
}

// Collects the edits through the same table that fillControls fills them from, each text going to
// the member its row points to.
quivera::ParameterTexts CQuivera_ParametersDialog::typedTexts() const {
    quivera::ParameterTexts texts;
    for (const quivera::ParameterEditText& e : quivera::parameterEditTexts())
        texts.*e.text = textOf(edit(e.edit));
    return texts;
}

// Hands all the typed texts to the session at once. On refusal it shows the reason and returns
// false; on success it asks for a repaint and returns true.
bool CQuivera_ParametersDialog::applyParameters() {
    const quivera::FieldResult result = session_.apply(typedTexts());
    if (!result) {
        std::string text = result.message;
        if (!result.detail.empty()) text += "\n\n" + result.detail;
        app::showMessage(wxString::FromUTF8(text), wxString(), wxOK, this);  // no caption
        // Done after the message box has closed, so that the focus set on the edit is not taken by
        // the box.
        selectFormulaFault(result);
        return false;
    }
    if (links_.repaint) links_.repaint();
    return true;
}

wxString CQuivera_ParametersDialog::statusLine() const {
    return status_->GetLabel();
}

// After a refused formula, its edit has the focus with the characters at fault selected
// (the caret at the end when the fault is the end).
void CQuivera_ParametersDialog::selectFormulaFault(const quivera::FieldResult& result) {
    // A result that names no edit differs from both and returns here too, so result.edit holds a
    // value below.
    if (result.edit != ParameterEdit::XFunction && result.edit != ParameterEdit::YFunction) return;
    wxTextCtrl& formula = edit(*result.edit);
    // The formula is diagnosed afresh from the edit's text; if it is well formed, the refusal had
    // another reason and there is nothing to select.
    const quivera::FormulaDiagnosis diagnosis = quivera::diagnoseFormula(textOf(formula));
    if (diagnosis.ok) return;
    formula.SetFocus();
    const long length = formula.GetLastPosition();
    // Keeps the selection inside the text, a negative fault length counting as 0. In a text of 6
    // characters, position 4 with length 5 selects 4 to 6, and position 6 with length 0 puts the
    // caret at the end.
    const long from = std::clamp<long>(diagnosis.position, 0, length);
    formula.SetSelection(from, std::min<long>(length, from + std::max(diagnosis.length, 0)));
}

void CQuivera_ParametersDialog::OnOK(wxCommandEvent&) {
    // The running preview is finished first, so the typed values are applied last and stay in the
    // field.
    settlePreview();
    if (!applyParameters()) return;
    // The tick is remembered only after an accepted OK; cancelling leaves the earlier choice.
    previewEnabled_ = preview_->IsChecked();
    EndModal(wxID_OK);
}

// Nothing more is applied, and nothing the preview applied is undone.
void CQuivera_ParametersDialog::OnCancel() {
    settlePreview();
    // EndModal is valid only while the dialog is shown modally; otherwise it is just hidden.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

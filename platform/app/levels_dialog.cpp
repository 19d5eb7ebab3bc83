/*
 * Lets the user edit a raster's level rule as six texts and turns them back into settings.
 * askLevels is the way in: an installed hook answers in its place, otherwise a modal LevelsDialog
 * opens on the current settings. Parsing is left to raster::readLevelTexts, which the OK button
 * reaches through accept().
 */
#include "platform/app/levels_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "platform/app/message_box.h"

namespace app {
namespace {

LevelsHook& hook() {
    static LevelsHook installed;
    return installed;
}

// UTF-8, matching the FromUTF8 in setTexts, so a text goes to a field and back unchanged.
std::string textOf(const wxTextCtrl* field) {
    return field->GetValue().ToStdString(wxConvUTF8);
}

}  // namespace

// Builds the fields before setTexts fills them, as that writes through all six pointers.
LevelsDialog::LevelsDialog(wxWindow* parent, const raster::LevelSettings& current)
    : wxDialog(parent, wxID_ANY, "Levels"), settings_(current) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto add = [this, grid](const char* label, const char* hint) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* field = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(220, -1));
        field->SetToolTip(hint);
        grid->Add(field, 1, wxEXPAND);
        return field;
    };
    count_ = add("Levels (about):", "About this many round levels (1 to 10000)");
    interval_ = add("Interval:", "A level every D instead (empty: round levels)");
    offset_ = add("Offset:", "With an interval: the levels are offset + k x interval");
    list_ = add("List:", "These levels instead: A,B,C (empty: none)");
    indexEvery_ = add("Index line every:", "Index lines on the multiples of K steps");
    range_ = add("Range:", "LO,HI: the range of the levels and colours (empty: the values')");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    setTexts(raster::levelTextsOf(current));
    // The event is not skipped, so wxDialog's own OK handling does not run and the dialog closes
    // only through EndModal here. With a message from accept() it stays open, the texts as typed.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            const std::string wrong = accept();
            if (!wrong.empty()) {
                showMessage(wxString::FromUTF8(wrong), wxOK | wxICON_EXCLAMATION, this);
                return;
            }
            EndModal(wxID_OK);
        },
        wxID_OK);
}

// The braces fill LevelTexts by position, so the order here must follow the order of its members.
raster::LevelTexts LevelsDialog::texts() const {
    return {textOf(count_), textOf(interval_),   textOf(offset_),
            textOf(list_),  textOf(indexEvery_), textOf(range_)};
}

// ChangeValue, unlike SetValue, sends no text event.
void LevelsDialog::setTexts(const raster::LevelTexts& t) {
    count_->ChangeValue(wxString::FromUTF8(t.count));
    interval_->ChangeValue(wxString::FromUTF8(t.interval));
    offset_->ChangeValue(wxString::FromUTF8(t.offset));
    list_->ChangeValue(wxString::FromUTF8(t.list));
    indexEvery_->ChangeValue(wxString::FromUTF8(t.indexEvery));
    range_->ChangeValue(wxString::FromUTF8(t.range));
}

std::string LevelsDialog::accept() {
    return raster::readLevelTexts(texts(), settings_);
}

LevelsHook setLevelsHook(LevelsHook next) {
    return std::exchange(hook(), std::move(next));
}

// Without a parent the application's top window is used, or none when there is no application
// object. Cancel gives nullopt, whatever was typed; on OK the settings are copied out before the
// dialog is destroyed.
std::optional<raster::LevelSettings> askLevels(const raster::LevelSettings& current,
                                               wxWindow* parent) {
    if (hook()) return hook()(current);
    if (parent == nullptr) parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    LevelsDialog dialog(parent, current);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.settings();
}

}  // namespace app

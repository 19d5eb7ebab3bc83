/*
 * Asks which of a file's variables to show: an installed hook answers first, otherwise a modal
 * list whose rows keep the order of the variables, so the selected row is the index.
 */
#include "platform/app/variable_choice.h"

#include <wx/app.h>
#include <wx/choicdlg.h>

#include <utility>

namespace app {
namespace {

// A function-local static is built on first use, so a hook can be set even during static
// initialisation.
VariableHook& hook() {
    static VariableHook installed;
    return installed;
}

}  // namespace

wxString variableRow(const raster::RasterVariable& variable) {
    return wxString::FromUTF8(variable.name + "    " + variable.description + "    " +
                              variable.size);
}

VariableHook setVariableHook(VariableHook next) {
    return std::exchange(hook(), std::move(next));
}

int chooseVariable(const std::string& file, const std::vector<raster::RasterVariable>& variables,
                   wxWindow* parent) {
    if (hook()) return hook()(file, variables);
    wxArrayString rows;
    for (const raster::RasterVariable& v : variables) rows.Add(variableRow(v));
    if (parent == nullptr) parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    wxSingleChoiceDialog dialog(
        parent,
        wxString::FromUTF8(file + " has " + std::to_string(variables.size()) +
                           " variables. Which one is to be shown?"),
        wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString(), rows);
    // Confirming without touching the list answers 0; closing it any other way gives -1.
    dialog.SetSelection(0);
    if (dialog.ShowModal() != wxID_OK) return -1;
    return dialog.GetSelection();
}

}  // namespace app

#include "terrava/ui/terrava_doc.h"

#include <wx/app.h>

#include "platform/app/message_box.h"
#include "platform/app/variable_choice.h"
#include "terrava/ui/terrava_app.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTerravaDoc, app::ReadOnlyDocument);

bool CTerravaDoc::readFile(const wxString& path) {
    const std::string file(path.fn_str());
    // A raster is shown with the command line's levels, colours, size and band.
    if (auto* app = dynamic_cast<CTerravaApp*>(wxTheApp))
        core_.rasterOptions = app->rasterOptions();
    terrava::LoadResult result = core_.openFile(file);
    if (!result.ok && !result.variables.empty()) {
        // A file of several variables: the user picks one, or nothing changes.
        const int chosen = app::chooseVariable(file, result.variables);
        if (chosen < 0) return false;
        core_.rasterOptions.variable = result.variables[static_cast<std::size_t>(chosen)].name;
        result = core_.openFile(file);
    }
    if (!result.ok && !result.refusedSource.empty() &&
        app::askToAllowSources(wxString::FromUTF8(terrava::messageBoxText(result, file)),
                               wxString::FromUTF8(result.refusedSource))) {
        core_.rasterOptions.limits.allowSources = true;
        result = core_.openFile(file);
    }
    if (!result.ok && result.refusedSource.empty()) {
        app::showMessage(wxString::FromUTF8(terrava::messageBoxText(result, file)),
                         wxOK | wxICON_EXCLAMATION);
    }
    return result.ok;
}

bool CTerravaDoc::OnNewDocument() {
    if (!app::ReadOnlyDocument::OnNewDocument()) return false;
    core_.newDocument();
    return true;
}

#include "isoline/ui/isoline_doc.h"

#include <utility>

#include "isoline/ui/isoline_doc_manager.h"
#include "platform/app/message_box.h"
#include "platform/app/variable_choice.h"

wxIMPLEMENT_DYNAMIC_CLASS(CIsoline_Doc, app::ReadOnlyDocument);

namespace {

isoline::RasterOptions& startOptions() {
    static isoline::RasterOptions options;
    return options;
}

}  // namespace

void CIsoline_Doc::setStartOptions(const isoline::RasterOptions& options) {
    startOptions() = options;
}

bool CIsoline_Doc::readFile(const wxString& path) {
    const std::string file(path.fn_str());
    isoline::RasterOptions options = std::exchange(startOptions(), {});
    isoline::LoadResult result = core_.load(file, options);
    if (!result.ok && !result.variables.empty()) {
        // A file of several variables: the user picks one, or nothing changes.
        const int chosen = app::chooseVariable(file, result.variables);
        if (chosen < 0) return false;
        options.variable = result.variables[static_cast<std::size_t>(chosen)].name;
        result = core_.load(file, options);
    }
    if (!result.ok && !result.refusedSource.empty()) {
        if (!app::askToAllowSources(wxString::FromUTF8(isoline::messageBoxText(result, file)),
                                    wxString::FromUTF8(result.refusedSource)))
            return false;
        options.allowSources = true;
        result = core_.load(file, options);
    }
    if (!result.ok) {
        app::showMessage(wxString::FromUTF8(isoline::messageBoxText(result, file)),
                         wxOK | wxICON_EXCLAMATION);
        return false;
    }
    notifyViews();
    return true;
}

bool CIsoline_Doc::OnNewDocument() {
    if (!app::ReadOnlyDocument::OnNewDocument()) return false;
    if (!core_.newDocument().ok) return false;
    notifyViews();
    return true;
}

bool CIsoline_Doc::SaveAs() {
    auto* manager = dynamic_cast<CIsoline_DocManager*>(GetDocumentManager());
    wxString name;
    if (!manager || !manager->DoPromptFileName(name, false)) return false;
    app::showMessage(
        "Nothing was written to " + name + ": Isoline reads mesh files but never writes them.",
        wxOK | wxICON_INFORMATION);
    return false;
}

void CIsoline_Doc::notifyViews() {
    CIsoline_MeshHint object;
    UpdateAllViews(nullptr, &object);
}

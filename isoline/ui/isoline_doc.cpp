/*
 * Loads a file into the wx-free document in up to three reads: a result that lists variables, or
 * one that names a refused source, makes readFile ask the user and read again with the answer
 * added to the same options. Views are notified only after success.
 */
#include "isoline/ui/isoline_doc.h"

#include <wx/utils.h>

#include <optional>
#include <utility>

#include "isoline/ui/isoline_doc_manager.h"
#include "platform/app/background_read.h"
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

isoline::LoadResult CIsoline_Doc::openInBackground(const std::string& file,
                                                   const isoline::RasterOptions& options) {
    std::optional<isoline::MeshRead> read = app::readInBackground<isoline::MeshRead>(
        wxString::FromUTF8(file), [withProgress = options, file](base::Progress& progress) mutable {
            // The progress object exists only once the read runs, so it goes into the lambda's own
            // copy, hence mutable; the caller's options never point to it.
            withProgress.progress = &progress;
            return isoline::readMeshOrRaster(file, withProgress);
        });
    if (!read) {
        // Another file is being read: this one waits for no one.
        wxBell();
        isoline::LoadResult busy;
        // Marked as cancelled so that readFile returns at once, with no message after the bell.
        busy.cancelled = true;
        return busy;
    }
    return core_.take(std::move(*read));
}

bool CIsoline_Doc::readFile(const wxString& path) {
    const std::string file(path.fn_str());
    // Taken and reset before reading, so even a failed or cancelled first read uses the start
    // options up.
    isoline::RasterOptions options = std::exchange(startOptions(), {});
    isoline::LoadResult result = openInBackground(file, options);
    if (result.cancelled) return false;
    if (!result.ok && !result.variables.empty()) {
        // A file of several variables: the user picks one, or nothing changes.
        const int chosen = app::chooseVariable(file, result.variables);
        if (chosen < 0) return false;
        // Stays in options, so a further read with sources allowed still loads the chosen
        // variable.
        options.variable = result.variables[static_cast<std::size_t>(chosen)].name;
        result = openInBackground(file, options);
        if (result.cancelled) return false;
    }
    if (!result.ok && !result.refusedSource.empty()) {
        if (!app::askToAllowSources(wxString::FromUTF8(isoline::messageBoxText(result, file)),
                                    wxString::FromUTF8(result.refusedSource)))
            return false;
        options.allowSources = true;
        result = openInBackground(file, options);
        if (result.cancelled) return false;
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
    // With another kind of manager the cast gives null and no dialog opens.
    if (!manager || !manager->DoPromptFileName(name, false)) return false;
    app::showMessage(
        "Nothing was written to " + name + ": Isoline reads mesh files but never writes them.",
        wxOK | wxICON_INFORMATION);
    return false;
}

void CIsoline_Doc::notifyViews() {
    // The hint may live on the stack because the views are updated before the call returns; the
    // null sender means no view is skipped.
    CIsoline_MeshHint object;
    UpdateAllViews(nullptr, &object);
}

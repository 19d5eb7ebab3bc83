/*
 * Asks the user for a file name, for opening and for saving alike, through one path:
 * SelectDocumentPath calls DoPromptFileName, which takes the dialog's settings from dialogSpec and
 * gives them to an installed hook or to a real wxFileDialog. The hook is shared by the whole
 * program.
 */
#include "isoline/ui/isoline_doc_manager.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <utility>

#include "platform/raster/raster_files.h"

CIsoline_DocManager::DialogSpec CIsoline_DocManager::dialogSpec(bool open) {
    // Open: every file Isoline reads, mesh files, rasters, or any file (both kinds are
    // recognised by their content). Save As lists every file.
    return {open ? wxString::FromUTF8(raster::openDialogFilters("Isoline mesh files", "*.txt"))
                 : wxString("All Files (*.*)|*.*"),
            wxGetCwd(),
            open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
}

namespace {

CIsoline_DocManager::PromptHook& promptHook() {
    static CIsoline_DocManager::PromptHook hook;
    return hook;
}

}  // namespace

CIsoline_DocManager::PromptHook CIsoline_DocManager::setPromptHook(PromptHook hook) {
    return std::exchange(promptHook(), std::move(hook));
}

bool CIsoline_DocManager::DoPromptFileName(wxString& fileName, bool open) {
    const DialogSpec look = dialogSpec(open);
    // The hook gets the same settings the dialog would, and its answer is returned unchanged, so
    // it must itself leave fileName alone when it declines.
    if (promptHook()) return promptHook()(look, fileName);
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, open ? "Open" : "Save As",
                        look.directory, wxEmptyString, look.wildcard, look.style);
    if (dialog.ShowModal() != wxID_OK) return false;
    fileName = dialog.GetPath();
    return true;
}

wxDocTemplate* CIsoline_DocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates,
                                                       wxString& path, long /*flags*/, bool save) {
    // The framework's save flag is the opposite of open. A null result tells the framework that
    // nothing was chosen.
    if (noTemplates < 1 || !DoPromptFileName(path, !save)) return nullptr;
    return templates[0];
}

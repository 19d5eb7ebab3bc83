#include "quivera/ui/quivera_doc.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/app/message_box.h"
#include "quivera/field/field_file_writer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQuiveraDoc, wxDocument);

// The field first: when it cannot start afresh, the title stays too.
bool CQuiveraDoc::OnNewDocument() {
    const quivera::LoadResult result = core_.newDocument();
    if (!result.ok) {
        app::showMessage(wxString::FromUTF8(result.reason), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (!wxDocument::OnNewDocument()) return false;
    Modify(false);
    return true;
}

bool CQuiveraDoc::OnOpenDocument(const wxString& path) {
    const std::string file(path.fn_str());
    const quivera::LoadResult result = core_.load(file);
    if (!result.ok) {
        app::showMessage(wxString::FromUTF8(quivera::messageBoxText(result, file)),
                         wxOK | wxICON_EXCLAMATION);
        return false;
    }
    takeFileName(path);
    // A raster is never written over: Save asks for a file of Quivera's own.
    if (core_.loadedRaster()) SetDocumentSaved(false);
    return true;
}

// The title first: the new file name tells the views, which then retitle the frame.
void CQuiveraDoc::takeFileName(const wxString& path) {
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    Modify(false);
    SetDocumentSaved(true);
}

void CQuiveraDoc::Modify(bool modified) {
    core_.setModified(modified);
    wxDocument::Modify(modified);
}

quivera::FieldResult CQuiveraDoc::applyParameters(const quivera::ParameterValues& values) {
    quivera::FieldResult result = core_.applyParameters(values);
    showModified();
    return result;
}

// Save writes to the document's file; a document not read from or saved to a file yet
// asks for one.
bool CQuiveraDoc::Save() {
    if (!GetDocumentSaved() || GetFilename().empty()) return SaveAs();
    if (!saveTo(GetFilename())) return false;
    Modify(false);
    return true;
}

bool CQuiveraDoc::SaveAs() {
    // A new document's "file name" is its title; it proposes none.
    const wxFileName current(GetDocumentSaved() ? GetFilename() : wxString());
    wxFileDialog dialog(GetDocumentWindow(), "Save As", current.GetPath(), current.GetFullName(),
                        "All Files (*)|*", wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxString path = dialog.GetPath();
    if (path.empty() || !saveTo(path)) return false;
    takeFileName(path);
    if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(path);
    return true;
}

bool CQuiveraDoc::saveTo(const wxString& path) {
    if (wxFileName::Exists(path) &&
        app::showMessage(path + " already exists.\nDo you want to replace it?",
                         wxYES_NO | wxICON_EXCLAMATION) != wxYES) {
        return false;
    }
    const quivera::FieldResult result =
        quivera::writeFieldFile(core_.field(), std::string(path.fn_str()));
    if (!result) app::showMessage(wxString::FromUTF8(result.message), wxOK | wxICON_ERROR);
    return result.ok;
}

#include "platform/app/single_doc_manager.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/app/message_box.h"
#include "platform/app/recent_files.h"
#include "platform/app/surface_printout.h"

namespace app {
namespace {

// Makes history entries and file comparisons independent of the folder the program was started in.
wxString absolutePath(const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

// Asks, as wx's OnSaveModified does, whether to save a modified document's changes: true
// when they were saved or the user lets them go ("No", and letGo is set), false for
// Cancel or a save that failed.
bool mayReplace(wxDocument& doc, bool& letGo) {
    letGo = false;
    if (!doc.IsModified()) return true;
    const int answer = wxMessageBox(
        wxString::Format("Do you want to save changes to %s?", doc.GetUserReadableName()),
        wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
        wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, doc.GetDocumentWindow());
    if (answer == wxYES) return doc.Save();
    letGo = answer == wxNO;
    return letGo;
}

// Replaces the document's content by replace() once the user lets its changes go. The
// changes are gone only when replace succeeds: when it fails (a file that cannot be
// opened), they stay on show and stay marked unsaved, so that the next New or Open asks
// again (wx's OnSaveModified would have cleared the mark for good at "No").
bool replaceContent(wxDocument& doc, const std::function<bool()>& replace) {
    bool letGo = false;
    if (!mayReplace(doc, letGo) || !replace()) return false;
    if (letGo) {
        doc.Modify(false);
        // A document's own Modify may leave the title as it was: its star goes now.
        if (wxView* view = doc.GetFirstView()) view->OnChangeFilename();
    }
    return true;
}

SingleDocManager::OpenPrompt& openPromptHook() {
    static SingleDocManager::OpenPrompt hook;
    return hook;
}

}  // namespace

SingleDocManager::OpenPrompt SingleDocManager::setOpenPromptHook(OpenPrompt hook) {
    return std::exchange(openPromptHook(), std::move(hook));
}

wxDocTemplate* SingleDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates,
                                                    wxString& path, long flags, bool save) {
    // The base class serves saving and programs without a wildcard of their own. Otherwise the
    // first template is the answer whatever file is chosen, so at least one must be passed.
    if (openWildcard_.empty() || save)
        return wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    if (noTemplates < 1) return nullptr;
    // The hook takes the dialog's place: it fills in path and returns whether a file was chosen.
    if (openPromptHook()) return openPromptHook()(openWildcard_, path) ? templates[0] : nullptr;
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, "Open", wxEmptyString,
                        wxEmptyString, openWildcard_, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return nullptr;
    path = dialog.GetPath();
    return templates[0];
}

// A null hint, as in a plain UpdateAllViews(), gives false.
bool isInitialUpdate(const wxObject* hint) {
    return dynamic_cast<const InitialUpdateHint*>(hint) != nullptr;
}

// The false holds back the base's own initialisation: a virtual call made while the base is being
// constructed would not reach OnCreateFileHistory below.
SingleDocManager::SingleDocManager(SettingsStore& store) : wxDocManager(0, false), store_(store) {
    // Initialised here rather than by the base, so that our file history is the one made.
    Initialize();
    SetMaxDocsOpen(1);
    // Print and Print Preview keep these margins until Print Setup changes them.
    setDefaultMargins(GetPageSetupDialogData());
    setRecentFiles(*GetFileHistory(), readRecentFiles(store_.config()));
    Bind(wxEVT_UPDATE_UI, &SingleDocManager::onUpdateRecentFile, this, kRecentFileFirstId,
         kRecentFileLastId);
}

// Fills the menu at once from the history the constructor loaded. With null, later changes go to
// the history and the store only.
void SingleDocManager::setRecentFileMenu(wxMenu* menu) {
    recentMenu_ = menu;
    if (recentMenu_) showRecentFiles(*recentMenu_, recentFilesOf(*GetFileHistory()));
}

wxString SingleDocManager::MakeNewDocumentName() {
    return "Untitled";
}

wxString SingleDocManager::MakeFrameTitle(wxDocument* doc) {
    const wxString program = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    if (!doc) return program;
    // A modified document "a.txt" in a program shown as "Viewer" gives "a.txt* - Viewer".
    return doc->GetUserReadableName() + (doc->IsModified() ? "*" : "") + " - " + program;
}

wxFileHistory* SingleDocManager::OnCreateFileHistory() {
    // The ids must start at kRecentFileFirstId, as the menu items and the update handler count
    // from there. The base class deletes the object.
    return new wxFileHistory(kRecentFileCount, kRecentFileFirstId);
}

void SingleDocManager::AddFileToHistory(const wxString& file) {
    takeStoredRecentFiles();
    wxDocManager::AddFileToHistory(absolutePath(file));
    recentFilesChanged();
}

// The index belongs to the list as this run knew it, and rereading the store may shift it, so the
// file is remembered by name and looked up again. If another run has removed it already, the menu
// and the store are still brought up to date.
void SingleDocManager::RemoveFileFromHistory(size_t i) {
    if (i >= GetHistoryFilesCount()) return;
    const wxString file = GetHistoryFile(i);
    takeStoredRecentFiles();
    const std::vector<wxString> files = recentFilesOf(*GetFileHistory());
    const auto at = std::find(files.begin(), files.end(), file);
    if (at != files.end()) wxDocManager::RemoveFileFromHistory(at - files.begin());
    recentFilesChanged();
}

// Another run of the program may have changed the list since this one read it: a change
// starts from the stored list, so two windows of one program keep each other's entries.
void SingleDocManager::takeStoredRecentFiles() {
    // This drops store changes not yet flushed and replaces the config object, so flush other
    // settings first and keep no reference from an earlier config() call.
    store_.reload();
    setRecentFiles(*GetFileHistory(), readRecentFiles(store_.config()));
}

void SingleDocManager::OnMRUFileNotExist(unsigned n, const wxString& filename) {
    // Done before the box opens, so the shortened list is already in place while the message waits
    // for an answer.
    RemoveFileFromHistory(n);
    showMessage(wxString::Format("The file '%s' doesn't exist and couldn't be opened.\n"
                                 "It has been removed from the most recently used files list.",
                                 filename),
                wxOK | wxICON_EXCLAMATION);
}

void SingleDocManager::recentFilesChanged() {
    const std::vector<wxString> files = recentFilesOf(*GetFileHistory());
    if (recentMenu_) showRecentFiles(*recentMenu_, files);
    writeRecentFiles(files, store_.config());
    store_.flush();  // written at once, so the list survives even a crash
}

void SingleDocManager::onUpdateRecentFile(wxUpdateUIEvent& event) {
    // With two files the first two ids are enabled. With none, 0 < 0 is false, so the placeholder,
    // which has the first id, stays grey.
    event.Enable(static_cast<size_t>(event.GetId() - kRecentFileFirstId) < GetHistoryFilesCount());
}

wxDocument* SingleDocManager::CreateDocument(const wxString& path, long flags) {
    // An existing document is never replaced by a second one; it takes the new content itself.
    if (!GetDocuments().IsEmpty())
        return reuseDocument(*static_cast<wxDocument*>(GetDocuments().GetFirst()->GetData()), path,
                             flags);
    // An empty path is passed on as it is: made absolute, it would name the current folder and wx
    // would no longer ask for a file.
    wxDocument* doc = wxDocManager::CreateDocument(path.empty() ? path : absolutePath(path), flags);
    if (doc) {
        // The hint lives on the stack, so a view may look at it during the update but must not
        // keep it.
        InitialUpdateHint hint;
        doc->UpdateAllViews(nullptr, &hint);
    }
    return doc;
}

wxDocument* SingleDocManager::reuseDocument(wxDocument& doc, const wxString& pathIn, long flags) {
    if (flags & wxDOC_NEW) {
        if (!replaceContent(doc, [&doc] { return doc.OnNewDocument(); })) return nullptr;
        InitialUpdateHint hint;
        doc.UpdateAllViews(nullptr, &hint);
        doc.Activate();
        return &doc;
    }
    wxString path = pathIn;
    if (path.empty()) {
        std::vector<wxDocTemplate*> templates;
        for (wxList::compatibility_iterator n = GetTemplates().GetFirst(); n; n = n->GetNext()) {
            auto* t = static_cast<wxDocTemplate*>(n->GetData());
            if (t->IsVisible()) templates.push_back(t);
        }
        if (templates.empty()) return nullptr;
        if (!SelectDocumentPath(templates.data(), static_cast<int>(templates.size()), path,
                                flags) ||
            path.empty())
            return nullptr;
    }
    return openFile(path);
}

wxDocument* SingleDocManager::openFile(const wxString& pathIn) {
    if (pathIn.empty()) return nullptr;
    if (GetDocuments().IsEmpty()) return CreateDocument(pathIn, wxDOC_SILENT);
    wxDocument& doc = *static_cast<wxDocument*>(GetDocuments().GetFirst()->GetData());
    const wxString path = absolutePath(pathIn);
    // The file on show is not read again: the document is just brought forward.
    if (doc.GetDocumentSaved() && wxFileName(doc.GetFilename()) == wxFileName(path)) {
        doc.Activate();
        return &doc;
    }
    if (!replaceContent(doc, [&] { return doc.OnOpenDocument(path); })) return nullptr;
    AddFileToHistory(path);
    InitialUpdateHint hint;
    doc.UpdateAllViews(nullptr, &hint);
    doc.Activate();
    return &doc;
}

}  // namespace app

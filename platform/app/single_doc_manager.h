#pragma once

#include <wx/docview.h>

#include <functional>

#include "platform/app/settings_store.h"

// The document manager of a single-document program: one document and one
// view for the whole run. Opening a file or starting a new document reuses
// them, and a file that fails to open changes nothing: the document keeps its
// content and title, and the recent-file list stays as it was.
//
// Glossary: the initial update is the update every view gets after its
// document was started or opened (hint: an InitialUpdateHint); the
// recent-file list lives in the settings store and is written at each change.
namespace app {

class InitialUpdateHint : public wxObject {};
bool isInitialUpdate(const wxObject* hint);

class SingleDocManager : public wxDocManager {
public:
    // Reads the recent-file list from store, which must outlive the manager.
    explicit SingleDocManager(SettingsStore& store);

    // The menu whose recent-file items (see recent_files.h) show the list.
    void setRecentFileMenu(wxMenu* menu);

    // With no document yet, creates it (and its view) as wx does. Otherwise:
    // wxDOC_NEW starts the document afresh, after a modified document asked
    // whether to save its changes; an empty path asks for a file;
    // a path opens it as openFile does. After success every view gets the
    // initial update.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // The one way a named file is opened, whether it was chosen in File >
    // Open's dialog or dropped onto the window: unless the document already
    // holds that very file, a modified document first asks whether to save
    // its changes (Cancel keeps everything), then reads the file; on success
    // the file goes on top of the recent-file list. Null when nothing was
    // opened; the document's own message has said why.
    wxDocument* openFile(const wxString& path);

    // The Open dialog's filters in the file dialog's "NAME|PATTERNS|NAME|PATTERNS"
    // form (the first is chosen at first); empty, as at the start: wx's own dialog
    // with the template's filter.
    void setOpenWildcard(const wxString& wildcard) { openWildcard_ = wildcard; }
    const wxString& openWildcard() const { return openWildcard_; }

    // Tests take the place of the user in front of the Open dialog that a wildcard
    // brings, as app::setMessageHook lets them answer message boxes: with a hook
    // installed no dialog opens; the hook gets the wildcard and answers as the
    // dialog would (true with the chosen path, false for Cancel). An empty hook
    // restores the dialog; the previous hook is returned.
    using OpenPrompt = std::function<bool(const wxString& wildcard, wxString& path)>;
    static OpenPrompt setOpenPromptHook(OpenPrompt hook);

    // With a wildcard, Open asks for an existing file in a dialog with those
    // filters and takes the first template; otherwise as wx does.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                      long flags, bool save = false) override;

    wxString MakeNewDocumentName() override;  // "Untitled"
    // "NAME - PROGRAM", with a star after the name while the document is modified.
    wxString MakeFrameTitle(wxDocument* doc) override;
    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;

protected:
    void OnMRUFileNotExist(unsigned n, const wxString& filename) override;

private:
    wxDocument* reuseDocument(wxDocument& doc, const wxString& path, long flags);
    void onUpdateRecentFile(wxUpdateUIEvent& event);
    void recentFilesChanged();
    void takeStoredRecentFiles();

    SettingsStore& store_;
    wxMenu* recentMenu_ = nullptr;
    wxString openWildcard_;
};

}  // namespace app

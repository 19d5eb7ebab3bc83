#pragma once

#include <wx/app.h>

#include <memory>
#include <string>

#include "platform/app/about_dialog.h"
#include "platform/app/main_frame.h"
#include "platform/app/settings_store.h"
#include "platform/app/single_doc_manager.h"

// The application object of a single-document program: settings kept per
// user under the vendor key and the program's title, with the recent-file
// list of four; one document template binding the program's document and
// view; the main frame; then the command line carried out: its file opened,
// or a new document. Files dropped anywhere on the frame open as File > Open
// opens them (see file_drop.h). When the frame cannot be made or the file
// fails to open (after the document's own message), start-up fails and the
// program ends with a non-zero status (see runWindow).
//
// Glossary: the template's type name ("Terrava.Document") names the document
// type; wx's document and view classes are given by their class info, as the
// document manager creates them.
namespace app {

struct AppDescription {
    const char* title = "";             // "Terrava": settings name, window title, message boxes
    const char* documentTypeName = "";  // "Terrava.Document"
    wxClassInfo* documentClass = nullptr;
    wxClassInfo* viewClass = nullptr;
    AboutDescription about;  // what Help > About shows
};

class DocApp : public wxApp {
public:
    // file: the command line's file to open at start-up; empty for a new document.
    DocApp(const AppDescription& description, std::string file);
    ~DocApp() override;

    bool OnInit() override { return InitInstance(); }
    int OnExit() override;
    // The start-up described above.
    virtual bool InitInstance();

    // The parts of the running program (null before start-up, after it
    // failed, and once the main window is gone).
    MainFrame* frame() const { return frame_; }
    SingleDocManager* docManager() const { return docManager_.get(); }
    // The per-user settings, for a program's own entries beside the recent files.
    SettingsStore* settings() const { return settings_.get(); }
    wxDocument* document() const;
    wxView* view() const;

protected:
    // The program's frame (a MainFrame built from its description).
    virtual MainFrame* createFrame(wxDocManager* manager) = 0;
    // The document manager; a program may install its own kind.
    virtual std::unique_ptr<SingleDocManager> createDocManager(SettingsStore& store);
    // Runs after the command line was carried out, before the window shows.
    virtual void OnStarted() {}
    // Help > About (wxID_ABOUT): the program's About box, shown modally.
    virtual void OnAppAbout(wxCommandEvent& event);

private:
    bool failStart();

    AppDescription description_;
    std::string file_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<SingleDocManager> docManager_;
    MainFrame* frame_ = nullptr;
};

}  // namespace app

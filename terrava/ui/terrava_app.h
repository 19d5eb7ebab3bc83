#pragma once

#include <memory>

#include <wx/app.h>

#include "platform/app/settings_store.h"
#include "platform/app/single_doc_manager.h"
#include "terrava/view/command_line.h"

class CMainFrame;
class CTerravaDoc;
class CTerravaView;

// Terrava's application object: one document template binding CTerravaDoc,
// CMainFrame and CTerravaView; the recent-file list of four kept per user;
// the command line's file opened at start-up (or a new document with the
// built-in sample). A command-line file that cannot be loaded ends the
// program after its message, with a failure status.
class CTerravaApp : public wxApp {
public:
    // options: the command line (file and view switches; export is handled before).
    explicit CTerravaApp(terrava::TerravaOptions options = {});
    ~CTerravaApp() override;

    bool OnInit() override { return InitInstance(); }
    int OnExit() override;

    bool InitInstance();
    void OnAppAbout(wxCommandEvent& event);

    // The parts of the running program (null before start-up or after it failed).
    CMainFrame* frame() const { return frame_; }
    app::SingleDocManager* docManager() const { return docManager_.get(); }
    CTerravaDoc* document() const;
    CTerravaView* view() const;

private:
    terrava::TerravaOptions options_;
    std::unique_ptr<app::SettingsStore> settings_;
    std::unique_ptr<app::SingleDocManager> docManager_;
    CMainFrame* frame_ = nullptr;
};

#pragma once

#include "platform/app/doc_app.h"
#include "terrava/view/command_line.h"

class CMainFrame;
class CTerravaDoc;
class CTerravaView;

// Terrava's application object: one document template binding CTerravaDoc,
// CMainFrame and CTerravaView; the recent-file list of four kept per user;
// the command line's file opened at start-up (or a new document with the
// built-in sample), then its view switches applied. A command-line file that
// cannot be loaded ends the program after its message, with a failure status.
class CTerravaApp : public app::DocApp {
public:
    // options: the command line (file and view switches; export is handled before).
    explicit CTerravaApp(terrava::TerravaOptions options = {});

    CMainFrame* frame() const;
    CTerravaDoc* document() const;
    CTerravaView* view() const;

protected:
    app::MainFrame* createFrame(wxDocManager* manager) override;
    void OnStarted() override;
    void OnAppAbout(wxCommandEvent& event) override;

private:
    terrava::TerravaOptions options_;
};

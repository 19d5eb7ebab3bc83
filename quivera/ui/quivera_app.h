#pragma once

#include <string>

#include "platform/app/doc_app.h"

class CMainFrame;
class CQuiveraDoc;
class CQuiveraView;

// Quivera's application object: settings kept per user with the recent-file list of
// four and the print preview's page count; one document template binding CQuiveraDoc,
// CMainFrame and CQuiveraView; the command line's field file opened at start-up, or a
// new document. A file that cannot be loaded ends the program after its message, with
// a failure status.
class CQuiveraApp : public app::DocApp {
public:
    // file: the command line's field file; empty for a new document.
    explicit CQuiveraApp(std::string file = {});

    int OnExit() override;

    CMainFrame* frame() const;
    CQuiveraDoc* document() const;
    CQuiveraView* view() const;
    // The print preview's page count, as kept in the settings ("Settings", "PreviewPages").
    long previewPages() const { return previewPages_; }

protected:
    app::MainFrame* createFrame(wxDocManager* manager) override;
    void OnStarted() override;

private:
    long previewPages_ = 1;
};

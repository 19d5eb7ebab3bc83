#pragma once

#include <memory>
#include <string>

#include "platform/app/doc_app.h"

class CIsoline_Doc;
class CIsoline_View;
class CMainFrame;

// Isoline's application object: settings under "Local AppWizard-Generated Applications" with
// the recent-file list of four, CIsoline_DocManager installed first, one document template
// binding CIsoline_Doc, CMainFrame and CIsoline_View, then the command line's file opened or
// a new, empty document. A command-line file that fails to load ends the program after its
// message, with a failure status.
class CIsoline_App : public app::DocApp {
public:
    // file: the command line's mesh file; empty for a new, empty document.
    explicit CIsoline_App(std::string file = {});

    CMainFrame* frame() const;
    CIsoline_Doc* document() const;
    CIsoline_View* view() const;

protected:
    app::MainFrame* createFrame(wxDocManager* manager) override;
    std::unique_ptr<app::SingleDocManager> createDocManager(app::SettingsStore& store) override;
};

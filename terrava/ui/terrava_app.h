#pragma once

#include "platform/app/doc_app.h"
#include "terrava/view/command_line.h"

class CMainFrame;
class CTerravaDoc;
class CTerravaView;

// Terrava's application object: one document template binding CTerravaDoc,
// CMainFrame and CTerravaView; the recent-file list of four kept per user;
// the command line's file opened at start-up (or a new document with the
// built-in sample), then its view switches applied. File > Open offers
// "All supported files", Terrava's data files and rasters. A command-line file that
// cannot be loaded ends the program after its message, with a failure status.
class CTerravaApp : public app::DocApp {
public:
    // options: the command line (file and view switches; export is handled before).
    explicit CTerravaApp(terrava::TerravaOptions options = {});

    // How every raster of the run is shown (the command line's raster options).
    terrava::RasterOptions rasterOptions() const { return options_.rasterOptions(); }

    CMainFrame* frame() const;
    CTerravaDoc* document() const;
    CTerravaView* view() const;

protected:
    app::MainFrame* createFrame(wxDocManager* manager) override;
    // The platform's manager, its Open dialog offering data files and rasters.
    std::unique_ptr<app::SingleDocManager> createDocManager(app::SettingsStore& store) override;
    void OnStarted() override;

private:
    terrava::TerravaOptions options_;
};

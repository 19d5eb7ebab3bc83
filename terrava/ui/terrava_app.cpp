/*
 * Describes the program to app::DocApp in one constant and makes the objects that are special to
 * Terrava. The document and view are named there by their wx class information, while the frame
 * and the document manager come from the two overridden factories. The command line's options stay
 * in options_ for the whole run: the document reads the raster options from it at each load, and
 * OnStarted applies the view switches.
 */
#include "terrava/ui/terrava_app.h"

#include "platform/raster/raster_files.h"
#include "terrava/ui/terrava_canvas_view.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/ui/terrava_frame.h"
#include "terrava/view/program_icon_picture.h"

namespace {

const app::AppDescription kTerrava{
    .title = "Terrava",
    .documentTypeName = "Terrava.Document",
    .documentClass = CLASSINFO(CTerravaDoc),
    .viewClass = CLASSINFO(CTerravaView),
    .about =
        {
            .program = "Terrava",
            .description = "A function sampled on a regular grid:\n"
                           "colour map, isolines, hachures and legend.",
            .icon = terrava::drawTerravaIcon,
            .layout = app::AboutLayout::OkBelow,
        },
};

}  // namespace

// Base classes are initialised before members, so options.file is still intact here and options is
// moved from only afterwards.
CTerravaApp::CTerravaApp(terrava::TerravaOptions options)
    : app::DocApp(kTerrava, options.file), options_(std::move(options)) {}

app::MainFrame* CTerravaApp::createFrame(wxDocManager* manager) {
    return new CMainFrame(manager);
}

std::unique_ptr<app::SingleDocManager> CTerravaApp::createDocManager(app::SettingsStore& store) {
    auto manager = std::make_unique<app::SingleDocManager>(store);
    manager->setOpenWildcard(
        wxString::FromUTF8(raster::openDialogFilters("Terrava data files", "*.dat")));
    return manager;
}

void CTerravaApp::OnStarted() {
    if (CTerravaView* v = view()) {
        // The action result is dropped here, so the repaint is asked for explicitly below.
        if (options_.axes) v->view().OnAxes();
        terrava::replayOptions(v->state(), options_);
        v->invalidate();
    }
}

// The static cast holds because createFrame makes nothing but a CMainFrame.
CMainFrame* CTerravaApp::frame() const {
    return static_cast<CMainFrame*>(app::DocApp::frame());
}

CTerravaDoc* CTerravaApp::document() const {
    return dynamic_cast<CTerravaDoc*>(app::DocApp::document());
}

CTerravaView* CTerravaApp::view() const {
    return dynamic_cast<CTerravaView*>(app::DocApp::view());
}

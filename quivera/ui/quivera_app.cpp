#include "quivera/ui/quivera_app.h"

#include "quivera/ui/quivera_canvas_view.h"
#include "quivera/ui/quivera_doc.h"
#include "quivera/ui/quivera_frame.h"
#include "quivera/view/program_icon_picture.h"

namespace {

// The print preview's page count in the settings. The document is one page, which the
// preview shows alone; the count is read at start-up and kept for the next run.
constexpr char kPreviewPagesKey[] = "/Settings/PreviewPages";

const app::AppDescription kQuivera{
    .title = "Quivera",
    .documentTypeName = "Quivera.Document",
    .documentClass = CLASSINFO(CQuiveraDoc),
    .viewClass = CLASSINFO(CQuiveraView),
    .about =
        {
            .program = "Quivera",
            .description = "A plane vector field from two formulas:\n"
                           "arrows, magnitude bands and a legend.",
            .icon = quivera::drawQuiveraIcon,
            .layout = app::AboutLayout::OkBeside,
        },
};

}  // namespace

CQuiveraApp::CQuiveraApp(std::string file) : app::DocApp(kQuivera, std::move(file)) {}

app::MainFrame* CQuiveraApp::createFrame(wxDocManager* manager) {
    return new CMainFrame(manager);
}

void CQuiveraApp::OnStarted() {
    if (app::SettingsStore* store = settings())
        previewPages_ = store->config().ReadLong(kPreviewPagesKey, previewPages_);
}

int CQuiveraApp::OnExit() {
    if (app::SettingsStore* store = settings()) {
        store->reload();  // keeps what other runs wrote meanwhile (their recent files)
        store->config().Write(kPreviewPagesKey, previewPages_);
        store->flush();
    }
    return app::DocApp::OnExit();
}

CMainFrame* CQuiveraApp::frame() const {
    return static_cast<CMainFrame*>(app::DocApp::frame());
}

CQuiveraDoc* CQuiveraApp::document() const {
    return dynamic_cast<CQuiveraDoc*>(app::DocApp::document());
}

CQuiveraView* CQuiveraApp::view() const {
    return dynamic_cast<CQuiveraView*>(app::DocApp::view());
}

/*
 * Binds the document, view, frame and document manager classes of Isoline to the generic
 * app::DocApp. The constructor passes the description and the file to the base class, which calls
 * the two create functions for the parts it cannot name itself. The accessors give the base's
 * objects back under their own types.
 */
#include "isoline/ui/isoline_app.h"

#include "isoline/ui/isoline_canvas_view.h"
#include "isoline/ui/isoline_doc.h"
#include "isoline/ui/isoline_doc_manager.h"
#include "isoline/ui/isoline_frame.h"
#include "isoline/view/program_icon_picture.h"

namespace {

app::AppDescription isolineApp() {
    return {
        .title = "Isoline",
        .documentTypeName = "Isoline.Document",
        .documentClass = CLASSINFO(CIsoline_Doc),
        .viewClass = CLASSINFO(CIsoline_View),
        .about =
            {
                .program = "Isoline",
                .description = "A scalar field on a rectilinear mesh:\n"
                               "colour map, isolines, mesh lines and legend.",
                .icon = isoline::drawIsolineIcon,
                .layout = app::AboutLayout::InGroupBox,
            },
    };
}

}  // namespace

CIsoline_App::CIsoline_App(std::string file) : app::DocApp(isolineApp(), std::move(file)) {}

app::MainFrame* CIsoline_App::createFrame(wxDocManager* manager) {
    return new CMainFrame(manager);
}

std::unique_ptr<app::SingleDocManager> CIsoline_App::createDocManager(app::SettingsStore& store) {
    return std::make_unique<CIsoline_DocManager>(store);
}

// The unchecked cast relies on createFrame making a CMainFrame; a different frame class there must
// change this too.
CMainFrame* CIsoline_App::frame() const {
    return static_cast<CMainFrame*>(app::DocApp::frame());
}
// Null when there is no document or it is of another class, so callers must test the result.
CIsoline_Doc* CIsoline_App::document() const {
    return dynamic_cast<CIsoline_Doc*>(app::DocApp::document());
}
CIsoline_View* CIsoline_App::view() const {
    return dynamic_cast<CIsoline_View*>(app::DocApp::view());
}

#pragma once

#include <string>

#include "quivera/ui/quivera_app.h"
#include "quivera/ui/quivera_canvas_view.h"
#include "quivera/ui/quivera_doc.h"
#include "quivera/ui/quivera_frame.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/gui_events.h"

// One run of Quivera's application object (see AppRun), with its parts at hand.
class QuiveraRun : public AppRun {
public:
    explicit QuiveraRun(std::string file = {}) : AppRun(new CQuiveraApp(std::move(file))) {}

    CQuiveraApp& app() { return static_cast<CQuiveraApp&>(AppRun::app()); }
    CMainFrame& frame() { return *app().frame(); }
    CQuiveraDoc& doc() { return *app().document(); }
    CQuiveraView& view() { return *app().view(); }
    // The wx-free view object and its state.
    quivera::QuiveraView& viewObject() { return view().view(); }
    quivera::QuiveraViewState& state() { return view().state(); }
    quivera::VectorField& field() { return doc().core().field(); }
};

/*
 * Starts the application from the given options and looks its parts up anew on each call, so
 * nothing here caches them.
 */
#pragma once

#include "terrava/ui/terrava_app.h"
#include "terrava/ui/terrava_canvas_view.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/ui/terrava_frame.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/gui_events.h"

// One run of Terrava's application object (see AppRun), with its parts at hand.
class TerravaRun : public AppRun {
public:
    explicit TerravaRun(terrava::TerravaOptions options = {})
        : AppRun(new CTerravaApp(std::move(options))) {}

    // The cast holds because the constructor hands AppRun a CTerravaApp.
    CTerravaApp& app() { return static_cast<CTerravaApp&>(AppRun::app()); }
    // Dereferenced unchecked, like the accessors below: assert initialised() first, and test
    // app().frame() where the window may have closed.
    CMainFrame& frame() { return *app().frame(); }
    CTerravaDoc& doc() { return *app().document(); }
    CTerravaView& view() { return *app().view(); }
    terrava::TerravaViewState& state() { return view().state(); }
};

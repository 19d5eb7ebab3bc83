#pragma once

#include <string>

#include "isoline/ui/isoline_app.h"
#include "isoline/ui/isoline_canvas_view.h"
#include "isoline/ui/isoline_doc.h"
#include "isoline/ui/isoline_frame.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/gui_events.h"

// One run of Isoline's application object (see AppRun), with its parts at hand.
class IsolineRun : public AppRun {
public:
    explicit IsolineRun(std::string file = {}) : AppRun(new CIsoline_App(std::move(file))) {}

    CIsoline_App& app() { return static_cast<CIsoline_App&>(AppRun::app()); }
    CMainFrame& frame() { return *app().frame(); }
    CIsoline_Doc& doc() { return *app().document(); }
    CIsoline_View& view() { return *app().view(); }
    // The wx-free view object and its state.
    isoline::IsolineView& viewObject() { return view().view(); }
    const isoline::IsolineViewState& state() { return view().state(); }

    // Settles, then lets the view's window finish its paints.
    void settleAndPaint() {
        settle();
        view().canvas()->Update();
        pumpEvents();
    }
};

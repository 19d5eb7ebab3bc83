#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "platform/app/message_box.h"
#include "terrava/ui/main_frame.h"
#include "terrava/ui/terrava_app.h"
#include "terrava/ui/terrava_doc.h"
#include "terrava/ui/terrava_view.h"
#include "tests/app/gui_test_support.h"

// One run of the Terrava application object, from the toolkit's start to its
// clean-up, on the display in $DISPLAY, as runWindow() does it (the main loop
// is replaced by the test, which dispatches events itself). Two runs in turn
// are a restart of the program.
class TerravaRun {
public:
    explicit TerravaRun(terrava::TerravaOptions options = {}) {
        app_ = new CTerravaApp(std::move(options));
        wxApp::SetInstance(app_);
        int argc = 1;
        char name[] = "terrava";
        char* argv[] = {name, nullptr};
        started_ = wxEntryStart(argc, argv);
        if (!started_) {
            ADD_FAILURE() << "cannot open the display; GUI tests need one (Xvfb)";
            return;
        }
        wxSetAssertHandler(&TerravaRun::failOnAssert);
        loop_.emplace();
        activator_.emplace(&*loop_);
        initialised_ = app_->CallOnInit();
        if (initialised_) {
            app_->frame()->Raise();
            pumpEvents();
        }
    }

    ~TerravaRun() {
        if (!started_) return;
        if (initialised_) {
            if (app_->frame()) app_->frame()->Close(true);
            pumpEvents();
            app_->OnExit();
        }
        pumpEvents();
        activator_.reset();
        loop_.reset();
        wxEntryCleanup();  // deletes the application object
    }

    TerravaRun(const TerravaRun&) = delete;
    TerravaRun& operator=(const TerravaRun&) = delete;

    bool initialised() const { return initialised_; }
    CTerravaApp& app() { return *app_; }
    CMainFrame& frame() { return *app_->frame(); }
    CTerravaDoc& doc() { return *app_->document(); }
    CTerravaView& view() { return *app_->view(); }
    terrava::TerravaViewState& state() { return view().state(); }

    // A menu or toolbar command, as a click on it sends it to the frame.
    void command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&frame());
        frame().ProcessWindowEvent(event);
        settle();
    }
    // What the program does when it goes idle: update handlers and paints.
    void settle() {
        frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        frame().DoMenuUpdates();
        view().canvas()->Update();
        pumpEvents();
    }

private:
    static void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": "
                                              << cond.utf8_str() << " " << msg.utf8_str();
    }

    CTerravaApp* app_ = nullptr;
    bool started_ = false;
    bool initialised_ = false;
    std::optional<wxEventLoop> loop_;
    std::optional<wxEventLoopActivator> activator_;
};

// Captures every message box instead of showing it.
class MessageCatcher {
public:
    MessageCatcher() {
        previous_ = app::setMessageHook([this](const app::MessageRequest& m) {
            texts.push_back(std::string(m.text.utf8_str()));
            return wxOK;
        });
    }
    ~MessageCatcher() { app::setMessageHook(previous_); }
    std::vector<std::string> texts;

private:
    app::MessageHook previous_;
};

#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <optional>
#include <string>
#include <vector>

#include "isoline/ui/isoline_app.h"
#include "isoline/ui/isoline_doc.h"
#include "isoline/ui/isoline_view.h"
#include "isoline/ui/main_frame.h"
#include "platform/app/message_box.h"
#include "tests/app/gui_test_support.h"

// One run of the Isoline application object, from the toolkit's start to its clean-up, on
// the display in $DISPLAY, as runWindow() does it (the test dispatches the events itself).
class IsolineRun {
public:
    explicit IsolineRun(std::string file = {}) {
        app_ = new CIsoline_App(std::move(file));
        wxApp::SetInstance(app_);
        int argc = 1;
        char name[] = "isoline";
        char* argv[] = {name, nullptr};
        started_ = wxEntryStart(argc, argv);
        if (!started_) {
            ADD_FAILURE() << "cannot open the display; GUI tests need one (Xvfb)";
            return;
        }
        wxSetAssertHandler(&IsolineRun::failOnAssert);
        loop_.emplace();
        activator_.emplace(&*loop_);
        initialised_ = app_->CallOnInit();
        if (initialised_) {
            app_->frame()->Raise();
            pumpEvents();
        }
    }

    ~IsolineRun() {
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

    IsolineRun(const IsolineRun&) = delete;
    IsolineRun& operator=(const IsolineRun&) = delete;

    bool initialised() const { return initialised_; }
    CIsoline_App& app() { return *app_; }
    CMainFrame& frame() { return *app_->mainFrame(); }
    CIsoline_Doc& doc() { return *app_->isolineDoc(); }
    CIsoline_View& view() { return *app_->isolineView(); }
    const isoline::IsolineView& state() { return *view().state(); }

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
    static void failOnAssert(const wxString& file, int line, const wxString& func,
                             const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": "
                                              << cond.utf8_str() << " " << msg.utf8_str();
    }

    CIsoline_App* app_ = nullptr;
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

#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/message_box.h"

// One run of an application object, from the toolkit's start to its clean-up,
// on the display in $DISPLAY, as runWindow() does it; the main loop is
// replaced by the test, which dispatches events itself. Two runs in turn are a
// restart of the program. wx assertions become test failures.
class AppRun {
public:
    // Takes app; its start-up (OnInit) runs here.
    explicit AppRun(wxApp* app);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    bool initialised() const { return initialised_; }
    wxApp& app() { return *app_; }
    // The main window (null when start-up failed or it has closed).
    wxFrame* topFrame() const;

    // A menu or toolbar command, as a click on it sends it to the main window.
    void command(int id);
    // What the program does when it goes idle: update handlers and paints.
    void settle();

private:
    wxApp* app_ = nullptr;
    bool started_ = false;
    bool initialised_ = false;
    std::optional<wxEventLoop> loop_;
    std::optional<wxEventLoopActivator> activator_;
};

// A bare application for tests that build their own windows.
class BareApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A fixture whose every test runs inside its own toolkit session.
class GuiTest : public testing::Test {
protected:
    AppRun session_{new BareApp};
};

// Captures every message box instead of showing it.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    std::vector<std::string> texts;

private:
    app::MessageHook previous_;
};

#include "tests/support/gui/app_run.h"

#include <dlfcn.h>

#include <optional>

#include "tests/support/gui/gui_events.h"
#include "tests/support/temp_dir.h"

namespace {

// The configuration folder of the whole test process, made before the first test and
// removed after the last. GLib notes the folder the first time it is asked for it and
// GTK writes its own settings there at any later time, so a folder of one test would
// come back after that test removed it: GLib is asked here, first (looked up at run
// time, as the toolkit's headers are not the tests' to include).
class ProcessConfigHome : public testing::Environment {
public:
    void SetUp() override {
        home_.emplace();
        using UserConfigDir = const char* (*)();
        if (const auto noteIt =
                reinterpret_cast<UserConfigDir>(dlsym(RTLD_DEFAULT, "g_get_user_config_dir")))
            (void)noteIt();
    }
    void TearDown() override { home_.reset(); }

private:
    std::optional<ScopedConfigHome> home_;
};

[[maybe_unused]] testing::Environment* const gProcessConfigHome =
    testing::AddGlobalTestEnvironment(new ProcessConfigHome);

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}

}  // namespace

AppRun::AppRun(wxApp* app) : app_(app) {
    wxApp::SetInstance(app_);
    int argc = 1;
    char name[] = "gui-test";
    char* argv[] = {name, nullptr};
    started_ = wxEntryStart(argc, argv);
    if (!started_) {
        ADD_FAILURE() << "cannot open the display; GUI tests need one (Xvfb)";
        // Both flags are still false here, so topFrame() gives null, commands do nothing and the
        // destructor skips the clean-up.
        return;
    }
    wxSetAssertHandler(failOnAssert);
    // Errors wx logs reach the message hook instead of opening boxes.
    delete wxLog::SetActiveTarget(new app::MessageBoxLog);
    loop_.emplace();
    // The loop must be active before OnInit, so that events can be dispatched during start-up.
    activator_.emplace(&*loop_);
    initialised_ = app_->CallOnInit();
    if (wxFrame* frame = topFrame()) {
        frame->Raise();
        pumpEvents();
    }
}

AppRun::~AppRun() {
    if (!started_) return;
    if (initialised_) {
        // Forced, so the window cannot veto closing and keep the run alive.
        if (wxFrame* frame = topFrame()) frame->Close(true);
        pumpEvents();
        app_->OnExit();
    }
    pumpEvents();
    // The activator points into loop_, so it goes first, and both go before the toolkit is cleaned
    // up.
    activator_.reset();
    loop_.reset();
    wxEntryCleanup();  // deletes the application object
}

wxFrame* AppRun::topFrame() const {
    return initialised_ ? dynamic_cast<wxFrame*>(app_->GetTopWindow()) : nullptr;
}

void AppRun::command(int id) {
    wxFrame* frame = topFrame();
    if (!frame) return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    settle();
}

void AppRun::settle() {
    if (wxFrame* frame = topFrame()) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        frame->DoMenuUpdates();
        frame->Update();
    }
    pumpEvents();
}

MessageCatcher::MessageCatcher() {
    // The hook captures this, so the catcher must outlive its installation; nested catchers must
    // end in reverse order to restore the right hook.
    previous_ = app::setMessageHook([this](const app::MessageRequest& m) {
        texts.push_back(std::string(m.text.utf8_str()));
        return wxOK;
    });
}

MessageCatcher::~MessageCatcher() {
    app::setMessageHook(previous_);
}

// GoogleTest main for tests that open windows: starts wx on the display in
// $DISPLAY (an Xvfb server under scripts/test) and turns wx assertions into
// test failures instead of dialogs; wx's own error messages go through the
// programs' message door, so no test ever waits on a modal box.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "platform/app/message_box.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "%s: cannot open the display; GUI tests need one (Xvfb)\n", argv[0]);
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(failOnAssert);
    // Errors wx logs reach the tests' message hook instead of opening boxes.
    delete wxLog::SetActiveTarget(new app::MessageBoxLog);
    int status = 0;
    {
        // An active loop lets the tests yield and dispatch as the main loop would.
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        status = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}

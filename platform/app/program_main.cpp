#include "platform/app/program_main.h"

#include <wx/app.h>
#include <wx/init.h>

#include <iostream>

namespace app {

int runWindow(const std::string& programName, char* argv0, wxApp* app) {
    // The toolkit sees only the program name: the options are the program's.
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv0, nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        // wx has deleted the application object already.
        std::cerr << programName
                  << ": cannot start the window system (is DISPLAY set?); "
                     "--export works without one\n";
        return 1;
    }
    int status = 1;
    if (wxTheApp->CallOnInit()) {
        status = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return status;
}

}  // namespace app

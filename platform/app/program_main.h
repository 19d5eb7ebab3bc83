#pragma once

#include <string>

class wxApp;

// The window half of a program's main(): the program answers its options
// first (--help, --version and the exports need no display), then hands over
// to the window toolkit here.
namespace app {

// Starts the toolkit with app as the application object (it takes app) and
// runs it until the main window closes. The toolkit sees only argv0: the
// options are the program's. Returns the exit status: 0, or 1 when the window
// system cannot be started (said on stderr as "name: ...") or the
// application's start-up fails.
int runWindow(const std::string& programName, char* argv0, wxApp* app);

}  // namespace app

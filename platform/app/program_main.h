#pragma once

#include <functional>
#include <string>

class wxApp;

// The `main` of a program with a window: GNU-style options first, answered
// without the toolkit (--help, --version, --export), then the window.
//
// Usage: PROGRAM [--export OUT.png] [FILE]
//   exit 0 on success, 1 when the input cannot be used or the window system
//   cannot be started, 2 for a usage error; errors go to stderr as
//   "program: message".
namespace app {

struct ProgramInfo {
    std::string name;     // the command's name, "terrava"
    std::string title;    // the application title, "Terrava"
    std::string version;  // "1.0.0"
    std::string summary;  // one line for --help: what the program shows
    std::string fileHelp; // one line for --help: what FILE is and what happens without it
};

struct CommandLine {
    std::string file;        // empty: none given
    std::string exportPath;  // empty: no --export
};

struct ProgramHooks {
    // Renders what the window would show into cmd.exportPath (PNG) and
    // returns the exit status. Runs without a display.
    std::function<int(const CommandLine& cmd)> exportPicture;
    // Makes the application object; its start-up opens cmd.file, if any.
    // When its start-up fails the program exits with status 1.
    std::function<wxApp*(const CommandLine& cmd)> makeApp;
};

// Parses argv; returns the exit status, or -1 when the window should start.
// Output for --help and --version goes to out, errors to err.
int parseCommandLine(int argc, char** argv, const ProgramInfo& info, CommandLine& cmd,
                     std::string& out, std::string& err);

// The whole of main(): parse, then export or run the window.
int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramHooks& hooks);

// Starts the toolkit with app as the application object (it takes app) and
// runs it until the main window closes. Returns the exit status: 0, or 1 when
// the window system cannot be started (said on stderr as "name: ...") or the
// application's start-up fails. For programs that parse their own options.
int runWindow(const std::string& programName, char* argv0, wxApp* app);

}  // namespace app

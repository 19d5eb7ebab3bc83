#include "platform/app/program_main.h"

#include <getopt.h>

#include <cstdio>
#include <iostream>

#include <wx/app.h>
#include <wx/init.h>

namespace app {
namespace {

std::string usage(const ProgramInfo& info) {
    return "Usage: " + info.name + " [OPTION]... [FILE]\n" + info.summary + "\n" + info.fileHelp +
           "\n\n"
           "  -e, --export OUT.png  draw what the window would show into OUT.png and exit;\n"
           "                        needs no display\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "\n"
           "Exit status: 0 success, 1 the input cannot be used, 2 usage error.\n";
}

std::string tryHelp(const ProgramInfo& info) {
    return "Try '" + info.name + " --help' for more information.\n";
}

}  // namespace

int parseCommandLine(int argc, char** argv, const ProgramInfo& info, CommandLine& cmd,
                     std::string& out, std::string& err) {
    static const option kOptions[] = {
        {"export", required_argument, nullptr, 'e'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    cmd = {};
    opterr = 0;  // our own messages, in our own form
    optind = 0;  // 0 rather than 1: also resets getopt's internal state between calls
    bool wantHelp = false;
    bool wantVersion = false;
    for (;;) {
        const int previous = optind;
        const int c = getopt_long(argc, argv, "+e:hV", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'e':
                cmd.exportPath = optarg;
                if (cmd.exportPath.empty()) {
                    err = info.name + ": --export needs a file name\n" + tryHelp(info);
                    return 2;
                }
                break;
            case 'h':
                wantHelp = true;
                break;
            case 'V':
                wantVersion = true;
                break;
            default: {
                const int at = previous == 0 ? 1 : previous;
                const std::string arg = at < argc && argv[at] ? argv[at] : "";
                if (arg.rfind("--", 0) == 0) {
                    const std::string name = arg.substr(0, arg.find('='));
                    if (optopt == 'e')
                        err = info.name + ": option '" + name + "' requires an argument\n";
                    else if (optopt != 0)
                        err = info.name + ": option '" + name + "' doesn't allow an argument\n";
                    else
                        err = info.name + ": unrecognized option '" + arg + "'\n";
                } else if (optopt == 'e') {
                    err = info.name + ": option requires an argument -- 'e'\n";
                } else {
                    err = info.name + ": invalid option -- '" + std::string(1, char(optopt)) + "'\n";
                }
                err += tryHelp(info);
                return 2;
            }
        }
    }
    if (wantHelp) {
        out = usage(info);
        return 0;
    }
    if (wantVersion) {
        out = info.name + " " + info.version + "\n";
        return 0;
    }
    if (argc - optind > 1) {
        err = info.name + ": too many files; give at most one\n" + tryHelp(info);
        return 2;
    }
    if (optind < argc) cmd.file = argv[optind];
    if (optind < argc && cmd.file.empty()) {
        err = info.name + ": the file name is empty\n" + tryHelp(info);
        return 2;
    }
    return -1;
}

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramHooks& hooks) {
    CommandLine cmd;
    std::string out;
    std::string err;
    const int parsed = parseCommandLine(argc, argv, info, cmd, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    if (parsed >= 0) return parsed;
    if (!cmd.exportPath.empty()) return hooks.exportPicture ? hooks.exportPicture(cmd) : 1;

    return runWindow(info.name, argv[0], hooks.makeApp(cmd));
}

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

// End to end: the built isoline program, started as a user starts it, opens its window on the
// X server in $DISPLAY; the window is found through the X server itself.
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/temp_dir.h"

extern char** environ;

namespace {

struct FoundWindow {
    int width = 0;
    int height = 0;
};

std::string titleOf(Display* display, Window w) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// A viewable window anywhere below root titled `title`.
std::optional<FoundWindow> findWindow(Display* display, Window root, const std::string& title) {
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &n)) return std::nullopt;
    std::optional<FoundWindow> found;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            titleOf(display, children[i]) == title)
            found = FoundWindow{a.width, a.height};
        else
            found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// The program running with args and a settings folder of its own; stopped at the end.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::string& configHome) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
        env.push_back("XDG_CONFIG_HOME=" + configHome);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> all{ISOLINE_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

TEST(IsolineWindow, TheBuiltProgramOpensItsWindowTitledAfterTheExample) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X server in DISPLAY (GUI tests need one, e.g. Xvfb)";
    TempDir config;
    Program program({std::string(FIELDVIEW_SOURCE_DIR) + "/examples/isoline-saddle.txt"},
                    config.path().string());
    const std::string title = "isoline-saddle.txt - Isoline";
    std::optional<FoundWindow> window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window && program.running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findWindow(display, DefaultRootWindow(display), title);
    }
    ASSERT_TRUE(window) << "no window titled \"" << title << "\" appeared";
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 480);
    EXPECT_TRUE(program.running());
    XCloseDisplay(display);
}

// Runs the program to its end with the shell's command line, without a display.
struct Finished {
    int status = -1;
    std::string output;
};
Finished runWithoutDisplay(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                std::string(ISOLINE_EXECUTABLE) + "' " + args + " 2>&1";
    Finished f;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return f;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) f.output += buffer;
    const int status = pclose(out);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}

TEST(IsolineWindow, WithoutOutputsItWantsTheWindowAndRefusesOptionsMeantForAnExport) {
    const Finished bare = runWithoutDisplay("");
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.output.find("isoline: cannot start the window system"), std::string::npos)
        << bare.output;
    const Finished settings =
        runWithoutDisplay("--black-white " FIELDVIEW_SOURCE_DIR "/examples/isoline-saddle.txt");
    EXPECT_EQ(settings.status, 2);
    EXPECT_EQ(settings.output.rfind("isoline: the window takes only FILE", 0), 0u)
        << settings.output;
}

}  // namespace

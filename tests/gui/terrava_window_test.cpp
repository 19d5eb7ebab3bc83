// End to end: the built terrava program, started as a user would start it,
// opens its window on the X server in $DISPLAY. The window is found through
// the X server itself, not through anything the program reports.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/temp_dir.h"

extern char** environ;

namespace {

struct FoundWindow {
    std::string title;
    int width = 0;
    int height = 0;
};

std::string titleOf(Display* display, Window w) {
    // The UTF-8 title GTK sets, falling back to the classic one.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// A viewable window anywhere below root whose title is `title`.
std::optional<FoundWindow> findWindow(Display* display, Window root, const std::string& title) {
    Window parent = 0;
    Window rootReturn = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &n)) return std::nullopt;
    std::optional<FoundWindow> found;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            titleOf(display, children[i]) == title)
            found = FoundWindow{title, attributes.width, attributes.height};
        else
            found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// Runs the program with args and the settings folder given; stops it when done.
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
        std::vector<std::string> all{TERRAVA_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

TEST(TerravaWindow, TheBuiltProgramOpensItsWindowTitledAfterTheFile) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X server in DISPLAY (GUI tests need one, e.g. Xvfb)";
    TempDir config;
    Program program({std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat"}, config.path().string());
    ASSERT_TRUE(program.started());

    std::optional<FoundWindow> window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window && program.running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findWindow(display, DefaultRootWindow(display), "terrava-sample.dat - Terrava");
    }
    ASSERT_TRUE(window) << "no window titled \"terrava-sample.dat - Terrava\" appeared";
    EXPECT_EQ(window->width, 820);
    EXPECT_EQ(window->height, 613);
    EXPECT_TRUE(program.running());
    XCloseDisplay(display);
}

TEST(TerravaWindow, WithoutADisplayItSaysSoAndFails) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + TERRAVA_EXECUTABLE + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(text.find("terrava: cannot start the window system"), std::string::npos) << text;
}

}  // namespace

// End to end: the built terrava program, started as a user would start it,
// opens its window on the X server in $DISPLAY. The window is found through
// the X server itself, not through anything the program reports.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

// Xlib last: it defines macros (None, Status...) that clash with C++ names.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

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
    if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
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
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && titleOf(display, children[i]) == title)
            found = FoundWindow{title, attributes.width, attributes.height};
        else
            found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

TEST(TerravaWindow, TheBuiltProgramOpensItsWindowTitledAfterTheFile) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X server in DISPLAY (GUI tests need one, e.g. Xvfb)";
    TempDir config;
    RunningProgram program(programPath("terrava"),
                           {std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat"},
                           {{"XDG_CONFIG_HOME", config.path().c_str()}});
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
    const ProgramResult run = runProgram(programPath("terrava"), {},
                                         {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("terrava: cannot start the window system"), std::string::npos)
        << run.err;
}

}  // namespace

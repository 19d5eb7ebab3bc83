/*
 * Looks for a program's window by polling the X server on a connection of its own. Each poll walks
 * the window tree from the root and compares the titles of viewable windows, until one matches,
 * the program ends or the time is up. What Xlib allocates along the way is freed here with XFree.
 */
#include "tests/support/gui/x_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Xlib last: it defines macros (None, Status...) that clash with C++ names.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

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
    // The length is counted in 32-bit units, so 1024 reads up to 4096 bytes. A window without this
    // property gives success with null data, which leads to the older title below.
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
std::optional<XWindowFound> findWindow(Display* display, Window root, const std::string& title) {
    Window parent = 0;
    Window rootReturn = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &n)) return std::nullopt;
    std::optional<XWindowFound> found;
    // The search goes depth first and stops at the first match. Children that do not match are
    // searched in turn, because a window manager may put the program's window inside a frame of
    // its own.
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && titleOf(display, children[i]) == title)
            found = XWindowFound{attributes.width, attributes.height};
        else
            found = findWindow(display, children[i], title);
    }
    // The list is null when the window has no children.
    if (children) XFree(children);
    return found;
}

}  // namespace

std::optional<XWindowFound> waitForWindow(const std::string& title, const RunningProgram& program,
                                          int seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        ADD_FAILURE() << "no X server in DISPLAY (GUI tests need one, e.g. Xvfb)";
        return std::nullopt;
    }
    std::optional<XWindowFound> window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Each round sleeps before it looks, so a window is reported after 100 ms at the earliest. A
    // program that ends early stops the wait without using up the seconds.
    while (!window && program.running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findWindow(display, DefaultRootWindow(display), title);
    }
    XCloseDisplay(display);
    return window;
}

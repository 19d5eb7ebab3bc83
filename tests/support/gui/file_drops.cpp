/*
 * Drops files on a window the way another program would, and checks that the outcome matches File
 * > Open. dragAndDropFiles turns paths into a URI list and a screen point, and DragSource carries
 * them through the XDND exchange on a second X connection. Source and target share one thread, so
 * each wait for a reply also pumps the toolkit's events and answers its requests for the list.
 * dropFilesOnTarget skips X and calls the window's drop handler directly.
 * expectDropsOpenAsFileOpen compares title, recent files, messages and picture for both routes.
 */
#include "tests/support/gui/file_drops.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/filename.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/app/doc_app.h"
#include "platform/app/recent_files.h"
#include "tests/support/gui/gui_events.h"

// Xlib last: it defines macros (None, Status...) that clash with C++ names.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

constexpr long kXdndVersion = 5;  // GTK speaks it; its XdndFinished says whether the drop was taken

// The file URI of an absolute path, bytes outside the unreserved set escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    // Bytes are taken unsigned so that those above 127 print as two hex digits; a UTF-8 "é" gives
    // "%C3%A9". The four-byte buffer holds the percent sign, two digits and the terminator.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// The dragging program's side of the exchange, on its own connection.
class DragSource {
public:
    DragSource() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        const Window root = DefaultRootWindow(display_);
        // Not mapped, so it does not appear on screen; it serves as the address for replies and as
        // the owner of the selection.
        window_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
        aware_ = atom("XdndAware");
        selection_ = atom("XdndSelection");
        uriList_ = atom("text/uri-list");
    }
    ~DragSource() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    bool drop(int rootX, int rootY, const std::string& uriList) {
        if (!display_) {
            ADD_FAILURE() << "no X server in DISPLAY (GUI tests need one, e.g. Xvfb)";
            return false;
        }
        uriListText_ = uriList;
        // The text is stored and the selection owned before the target hears of the drag, because
        // it may ask for the data from then on.
        XSetSelectionOwner(display_, selection_, window_, CurrentTime);
        const Window target = awareWindowAt(rootX, rootY);
        if (target == None) {
            ADD_FAILURE() << "no window accepting drops at " << rootX << "," << rootY;
            return false;
        }
        // The version sits in the top byte of the second word, 5 << 24 = 0x05000000. The low bit
        // left at 0 says that the types offered fit in the three words that follow, here just one.
        send(target, "XdndEnter", {long(window_), kXdndVersion << 24, long(uriList_), 0, 0});
        // The root position is packed as x in the high 16 bits and y in the low ones: (300, 200)
        // becomes 300 * 65536 + 200 = 19661000. A negative y would spoil the x half.
        send(target, "XdndPosition",
             {long(window_), 0, (long(rootX) << 16) | rootY, CurrentTime,
              long(atom("XdndActionCopy"))});
        const XClientMessageEvent* status = awaitMessage("XdndStatus");
        // Bit 0 of the second word says whether the target would take the drop. The pointer refers
        // to event_, so it must be read before the next wait overwrites it.
        if (!status || !(status->data.l[1] & 1)) {
            ADD_FAILURE() << "the window did not accept the dragged files";
            // Ends the drag for the target, which would otherwise still be waiting for a drop.
            send(target, "XdndLeave", {long(window_), 0, 0, 0, 0});
            return false;
        }
        send(target, "XdndDrop", {long(window_), 0, CurrentTime, 0, 0});
        // The target fetches the URI list between the drop and this message, so the wait must
        // serve selection requests as well.
        const XClientMessageEvent* finished = awaitMessage("XdndFinished");
        if (!finished) {
            ADD_FAILURE() << "the drop did not finish";
            return false;
        }
        return (finished->data.l[1] & 1) != 0;  // the drop was accepted (version 5)
    }

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    // The window under the point that says it takes drops, looked up from the
    // top as a dragging program looks it up.
    Window awareWindowAt(int rootX, int rootY) {
        const Window root = DefaultRootWindow(display_);
        Window w = root;
        for (;;) {
            int x = 0;
            int y = 0;
            Window child = None;
            // Each call yields the child of w that contains the point, so the search goes down one
            // level at a time and stops at the outermost aware window below the root. This passes
            // through any frame a window manager has put around it.
            if (!XTranslateCoordinates(display_, root, w, rootX, rootY, &x, &y, &child))
                return None;
            if (child == None) return None;
            w = child;
            if (isAware(w)) return w;
        }
    }

    bool isAware(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // One unit of the property is enough, since its presence is what counts and not the
        // version it holds. Xlib allocates the data, so it is freed whatever the outcome.
        const bool aware = XGetWindowProperty(display_, w, aware_, 0, 1, False, AnyPropertyType,
                                              &type, &format, &count, &after, &data) == Success &&
                           type != None && count > 0;
        if (data) XFree(data);
        return aware;
    }

    void send(Window target, const char* message, std::initializer_list<long> words) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display_;
        event.xclient.window = target;
        event.xclient.message_type = atom(message);
        event.xclient.format = 32;
        int i = 0;
        // Format 32 data is passed as longs even where a long has 64 bits. The array has five of
        // them, so a message may carry at most five words.
        for (long word : words) event.xclient.data.l[i++] = word;
        // With an empty event mask the message goes to the client that created the target window.
        XSendEvent(display_, target, False, NoEventMask, &event);
        XFlush(display_);
    }

    // Lets the toolkit run while answering requests for the dragged files,
    // until `message` arrives (null after a few seconds without it).
    const XClientMessageEvent* awaitMessage(const char* message) {
        const Atom wanted = atom(message);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // The target runs in this same thread, so without pumping it could not react and the
            // wait would run to its deadline.
            pumpEvents();
            while (XPending(display_)) {
                XNextEvent(display_, &event_);
                // Events of other kinds, and messages other than the wanted one, are read and
                // discarded.
                if (event_.type == SelectionRequest) answer(event_.xselectionrequest);
                if (event_.type == ClientMessage && event_.xclient.message_type == wanted)
                    return &event_.xclient;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return nullptr;
    }

    void answer(const XSelectionRequestEvent& request) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display_;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // A property of None tells the requestor that the conversion was refused; it stays so for
        // targets not handled below.
        reply.xselection.property = None;
        // Older clients may leave the property unset; the convention is then to use the target's
        // atom as its name.
        const Atom property = request.property != None ? request.property : request.target;
        if (request.target == uriList_) {
            XChangeProperty(display_, request.requestor, property, uriList_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uriListText_.data()),
                            static_cast<int>(uriListText_.size()));
            reply.xselection.property = property;
        } else if (request.target == atom("TARGETS")) {
            // The list of formats on offer is itself a request. Atom has the width of a long, as
            // format 32 requires, and the count is in items, not bytes.
            const Atom targets[] = {atom("TARGETS"), uriList_};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 2);
            reply.xselection.property = property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XFlush(display_);
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    Atom aware_ = None;
    Atom selection_ = None;
    Atom uriList_ = None;
    std::string uriListText_;
    XEvent event_{};
};

}  // namespace

bool dragAndDropFiles(wxWindow& window, wxPoint at, const std::vector<std::string>& paths) {
    std::string uriList;
    // Each entry of a text/uri-list ends in CR LF, the last one included.
    for (const std::string& path : paths) uriList += fileUri(path) + "\r\n";
    const wxPoint onScreen = window.ClientToScreen(at);
    DragSource source;
    const bool accepted = source.drop(onScreen.x, onScreen.y, uriList);
    waitForEvents();  // what the drop started runs just after it
    return accepted;
}

bool dropFilesOnTarget(wxWindow& window, const std::vector<std::string>& paths) {
    // A window without a file drop target gives false, the same result as a handler that refuses
    // the files.
    auto* target = dynamic_cast<wxFileDropTarget*>(window.GetDropTarget());
    if (!target) return false;
    wxArrayString files;
    for (const std::string& path : paths) files.Add(wxString::FromUTF8(path));
    const bool accepted = target->OnDropFiles(0, 0, files);
    pumpEvents();
    return accepted;
}

void expectDropsOpenAsFileOpen(AppRun& run, wxWindow& window, const DropExamples& files,
                               MessageCatcher& messages) {
    // The cast to a reference throws if the application is not a DocApp.
    auto& program = dynamic_cast<app::DocApp&>(run.app());
    const auto shown = [&] {
        run.settle();
        window.Update();
        pumpEvents();
        return screenOf(window);
    };
    const auto openAsFileOpen = [&](const std::string& path) {
        // What File > Open does once its dialog has given the path.
        return program.docManager()->CreateDocument(wxString::FromUTF8(path)) != nullptr;
    };
    const wxSize size = window.GetClientSize();
    const auto drop = [&](const std::string& path) {
        return dragAndDropFiles(window, wxPoint(size.x / 2, size.y / 2), {path});
    };
    const auto title = [&] { return run.topFrame()->GetTitle(); };
    const auto recent = [&] { return app::recentFilesOf(*program.docManager()->GetFileHistory()); };
    const wxString goodTitle = wxFileName(wxString::FromUTF8(files.good)).GetFullName() + " - " +
                               program.GetAppDisplayName();

    ASSERT_TRUE(openAsFileOpen(files.good));
    const gdi::Surface opened = shown();
    ASSERT_TRUE(openAsFileOpen(files.other));
    // Guards the comparison below: if both files looked alike, a drop that did nothing would still
    // match the first picture.
    ASSERT_FALSE(shown() == opened) << "the two good files must look different";
    ASSERT_TRUE(drop(files.good));
    EXPECT_EQ(title(), goodTitle);
    const std::vector<wxString> recentAfterDrop = recent();
    // The good file was second after the other one was opened; dropping it moves it to the front
    // without a duplicate entry.
    EXPECT_EQ(recentAfterDrop, (std::vector<wxString>{wxString::FromUTF8(files.good),
                                                      wxString::FromUTF8(files.other)}));
    EXPECT_TRUE(shown() == opened)
        << "the dropped file does not look as when File > Open opened it";
    EXPECT_TRUE(messages.texts.empty());

    messages.texts.clear();
    EXPECT_FALSE(openAsFileOpen(files.bad));
    // The messages from opening are copied before the list is cleared, to be compared with those
    // from the drop.
    const std::vector<std::string> fromOpen = messages.texts;
    EXPECT_EQ(fromOpen.size(), 1u);
    messages.texts.clear();
    // The drop itself counts as accepted although the file then fails to open; the failure shows
    // in the message alone, and the title, recent files and picture stay as they were.
    ASSERT_TRUE(drop(files.bad));
    EXPECT_EQ(messages.texts, fromOpen);
    EXPECT_EQ(title(), goodTitle);
    EXPECT_EQ(recent(), recentAfterDrop);
    EXPECT_TRUE(shown() == opened) << "a file that failed to open changed the picture";
}

/*
 * Describes a small program in constant tables and runs it on app::DocApp, giving the GUI tests
 * something to drive. Menus and toolbar name commands by id, and kCommands holds the text, prompt
 * and kind behind each id. kFrame gathers the tables, and createFrame() builds the main window
 * from it. OnStarted() then ties the commands to FakeView's fields, so a test can change a field
 * and watch the bars follow.
 */
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "platform/app/doc_app.h"
#include "platform/app/frame_bars.h"
#include "platform/app/recent_files.h"
#include "platform/app/stock_commands.h"
#include "platform/app/stock_pictures.h"
#include "platform/app/surface_image.h"
#include "tests/app/fake_document.h"

// A program on the application base, with the fake document and view: menus,
// a toolbar and keys of every kind the programs have (a check command, an
// action, commands no handler takes).
inline constexpr int kSwitch = app::programCommandId(32772);
inline constexpr int kAction = app::programCommandId(32784);

// In a prompt, the part before the line break is the status text and the part after it the
// tooltip. The final true makes kSwitch a check command; the other commands written out here leave
// it off.
inline const app::Command kCommands[] = {
    app::kOpenCommand,
    app::kSaveAsCommand,
    app::kRecentFileCommand,
    app::kExitCommand,
    {wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last step\nUndo"},
    {wxID_REDO, "&Redo", "Redo the step undone\nRedo"},
    app::kCutCommand,
    app::kViewToolbarCommand,
    app::kViewStatusBarCommand,
    {wxID_ABOUT, "&About", app::kAboutPrompt},
    {kSwitch, "Interpolation off", "Interpolation off\nInterpolation off", true},
    {kAction, "Erase User isolines", "Erase User isolines\nErase"},
};
inline const int kFile[] = {wxID_OPEN,       wxID_SAVEAS, app::kSeparator, app::kRecentFileFirstId,
                            app::kSeparator, wxID_EXIT};
inline const int kEdit[] = {wxID_UNDO, app::kSeparator, wxID_CUT};
inline const int kView[] = {app::kIdViewToolbar, app::kIdViewStatusBar};
inline const int kMine[] = {kSwitch, app::kSeparator, kAction, wxID_ABOUT};
// The tests fetch menus by position, 0 for File and 3 for MyMenu, so the order matters.
inline const app::MenuSpec kMenus[] = {
    {"&File", kFile}, {"&Edit", kEdit}, {"&View", kView}, {"MyMenu", kMine}};
// Redo is in no menu and its text names no key, so a key for it has to come from this list.
inline const std::vector<app::Accelerator> kKeys = app::stockAccelerators({wxID_OPEN, wxID_REDO});
// An empty entry is a separator.
inline const app::ToolSpec kTools[] = {
    {wxID_OPEN, app::drawOpenPicture}, {},
    {wxID_UNDO, app::drawNewPicture},  {wxID_REDO, app::drawNewPicture},
    {wxID_CUT, app::drawNewPicture},   {},
    {kSwitch, app::drawAboutPicture},  {kAction, app::drawNewPicture}};

// An icon whose every pixel differs from the others, so a shifted or scaled
// window icon cannot pass for it.
inline gdi::Surface fakeIconPicture() {
    // Red and green alone identify a pixel, and no channel leaves 0 to 255: 16 * 15 is 240, and
    // blue falls from 255 to 135. Pixel (3, 2) is rgb(48, 32, 231).
    gdi::Surface picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture.setPixel(x, y, gdi::rgb(16 * x, 16 * y, 255 - 8 * x));
    return picture;
}
inline wxIcon fakeIcon() {
    return app::surfaceIcon(fakeIconPicture());
}

inline const app::FrameDescription kFrame{
    .title = "Fake",
    .initialSize = wxSize(640, 480),
    .commands = kCommands,
    .menus = kMenus,
    .accelerators = kKeys,
    .tools = kTools,
    .toolPictureSize = {16, 15},
    .icon = fakeIcon,
};

// A program on the application base; its view binds the commands' states as
// the programs' views do.
class FakeApp : public app::DocApp {
public:
    explicit FakeApp(std::string file = "")
        : app::DocApp({"Fake", "Fake.Document", CLASSINFO(FakeDoc), CLASSINFO(FakeView), {}},
                      std::move(file)) {}

    // The casts are unchecked. They hold because the constructor registers FakeDoc and FakeView as
    // the classes to create, and they need a program that has started.
    FakeView& fakeView() { return *static_cast<FakeView*>(view()); }
    FakeDoc& fakeDoc() { return *static_cast<FakeDoc*>(document()); }

protected:
    app::MainFrame* createFrame(wxDocManager* manager) override {
        return new app::MainFrame(manager, kFrame);
    }
    // Needs the view to exist already. The handlers are bound to the view and refer to that same
    // view, so they do not outlive it.
    void OnStarted() override {
        FakeView& v = fakeView();
        app::bindCheck(v, kSwitch, [&v] { return v.switchOn; });
        v.Bind(
            wxEVT_MENU, [&v](wxCommandEvent&) { v.switchOn = !v.switchOn; }, kSwitch);
        app::bindEnable(v, wxID_UNDO, [&v] { return v.historyPos > 0; });
        app::bindEnable(v, wxID_REDO, [&v] { return v.historyPos + 1 < v.historyLength; });
        const int unhandled[] = {wxID_CUT};
        app::bindDisabled(v, unhandled);
    }
    void OnAppAbout(wxCommandEvent&) override {
        wxDialog about(frame(), wxID_ANY, "About Fake");
        about.ShowModal();
    }
};

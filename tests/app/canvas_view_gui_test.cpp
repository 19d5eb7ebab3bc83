// What every program's canvas view does the same way, proven once on the fake program: File >
// Export Picture's dialog and its question before replacing a file, Edit > Copy, and the
// mouse, the wheel and the status bar as the view layers' answers reach them. Each program's
// own GUI test proves only that its view writes its own picture through these.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/export_picture.h"
#include "platform/app/message_box.h"
#include "tests/app/fake_app.h"
#include "tests/app/fake_document.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/gui_events.h"
#include "tests/support/surface_diff.h"
#include "tests/support/temp_dir.h"

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The user at the Export Picture dialog: chooses path with the filter's kind, and answers
// every question with answer; the dialogs and messages are kept.
class ExportUser {
public:
    ExportUser(std::string path, int filterIndex, int answer = wxYES) {
        previousDialog_ = app::setPictureDialogHook(
            [this, path, filterIndex](const app::PictureDialogSpec& request,
                                      app::PictureChoice& c) {
                titles.push_back(request.message.utf8_string());
                filters.push_back(request.wildcard.utf8_string());
                c = {path, filterIndex};
                return true;
            });
        previousMessage_ = app::setMessageHook([this, answer](const app::MessageRequest& m) {
            messages.push_back(m.text.utf8_string());
            return (m.style & wxYES_NO) ? answer : wxOK;
        });
    }
    ~ExportUser() {
        app::setMessageHook(previousMessage_);
        app::setPictureDialogHook(previousDialog_);
    }
    std::vector<std::string> titles, filters, messages;

private:
    app::PictureDialogHook previousDialog_;
    app::MessageHook previousMessage_;
};

// A picture writer as the view layers' writePictureFile is: a new file, or why not.
std::string writeText(const std::string& path, const std::string& text) {
    if (std::filesystem::exists(path)) return path + ": exists";
    std::ofstream(path, std::ios::binary) << text;
    return {};
}

class CanvasViewTest : public testing::Test {
protected:
    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
    MessageCatcher messages_;
};

TEST_F(CanvasViewTest, ExportPictureOffersTheThreeKindsAndCompletesTheName) {
    AppRun run(new FakeApp);
    ASSERT_TRUE(run.initialised());
    const std::string base = files_.file("picture");
    ExportUser user(base, 2);
    std::string written;
    EXPECT_TRUE(app::exportPicture(run.app().GetTopWindow(), [&](const std::string& path) {
        written = path;
        return writeText(path, "pdf");
    }));
    EXPECT_EQ(user.titles, std::vector<std::string>{"Export Picture"});
    ASSERT_EQ(user.filters.size(), 1u);
    for (const char* kind : {"*.png", "*.svg", "*.pdf"})
        EXPECT_NE(user.filters[0].find(kind), std::string::npos) << kind;
    EXPECT_EQ(written, base + ".pdf") << "the kind chosen names the file";
    EXPECT_TRUE(user.messages.empty());
}

// A file that exists is replaced only after the user says Yes, and then in one step: the new
// picture is written beside it and takes its name, so nothing else is left in the folder.
TEST_F(CanvasViewTest, ExportPictureAsksBeforeReplacingAndLeavesNothingBeside) {
    AppRun run(new FakeApp);
    ASSERT_TRUE(run.initialised());
    const std::string svg = files_.write("picture.svg", "old picture");
    {
        ExportUser user(svg, 1, wxNO);
        EXPECT_FALSE(app::exportPicture(run.app().GetTopWindow(), [](const std::string& path) {
            return writeText(path, "new picture");
        }));
        EXPECT_EQ(user.messages,
                  std::vector<std::string>{svg + " already exists.\nDo you want to replace it?"});
        EXPECT_EQ(contentOf(svg), "old picture") << "No keeps the file";
    }
    {
        ExportUser user(svg, 1, wxYES);
        EXPECT_TRUE(app::exportPicture(run.app().GetTopWindow(), [](const std::string& path) {
            return writeText(path, "new picture");
        }));
        EXPECT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(contentOf(svg), "new picture");
    }
    {
        // A write that fails says why and leaves the old picture as it was.
        ExportUser user(svg, 1, wxYES);
        EXPECT_FALSE(app::exportPicture(run.app().GetTopWindow(), [](const std::string& path) {
            return path + ": disk full";
        }));
        ASSERT_EQ(user.messages.size(), 2u);
        EXPECT_NE(user.messages[1].find("disk full"), std::string::npos);
        EXPECT_EQ(contentOf(svg), "new picture");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files_.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"picture.svg"});
}

// Through a symbolic link the file it points to is replaced and the link stays; a link
// whose file is not there yet makes that file.
TEST_F(CanvasViewTest, ExportPictureWritesThroughALinkAndKeepsIt) {
    AppRun run(new FakeApp);
    ASSERT_TRUE(run.initialised());
    std::filesystem::create_directory(files_.path() / "pictures");
    const std::string target = files_.write("pictures/picture.svg", "old picture");
    const std::string link = files_.file("link.svg");
    std::filesystem::create_symlink("pictures/picture.svg", link);
    const std::string dangling = files_.file("dangling.svg");
    std::filesystem::create_symlink("pictures/new.svg", dangling);
    for (const std::string& chosen : {link, dangling}) {
        ExportUser user(chosen, 1, wxYES);
        EXPECT_TRUE(app::exportPicture(run.app().GetTopWindow(), [](const std::string& path) {
            return writeText(path, "new picture");
        }));
        EXPECT_TRUE(std::filesystem::is_symlink(chosen)) << chosen;
    }
    EXPECT_EQ(contentOf(target), "new picture");
    EXPECT_EQ(contentOf(files_.file("pictures/new.svg")), "new picture");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files_.path() / "pictures"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.svg", "picture.svg"}));
}

// Edit > Copy puts the view's whole picture, as the window paints it, on the clipboard.
TEST_F(CanvasViewTest, CopyPutsThePaintedPictureOnTheClipboard) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    run.settle();
    run.command(wxID_COPY);
    const gdi::Surface copied = clipboardPicture();
    const gdi::Size client = program->fakeView().canvas()->clientSize();
    ASSERT_EQ(copied.width(), client.width);
    ASSERT_EQ(copied.height(), client.height);
    EXPECT_EQ(differingPixels(copied, program->fakeView().picture), 0);
    EXPECT_EQ(copied.pixel(0, 0), FakeView::kGreen);
}

// The mouse in drawing coordinates, whole wheel notches, and the status bar's message pane as
// an action's answer asks: its text, the idle prompt, or left as it is.
TEST_F(CanvasViewTest, TheMouseTheWheelAndTheStatusBarAsTheViewLayersNeedThem) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    FakeView& view = program->fakeView();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = 12;
    press.m_y = 34;
    EXPECT_EQ(view.drawingPointOf(press), (gdi::Point{12, 34}));  // a fitting canvas

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelDelta = 120;
    wheel.m_wheelRotation = 360;
    EXPECT_EQ(app::CanvasView::wheelNotchesOf(wheel), 3);
    wheel.m_wheelRotation = -250;
    EXPECT_EQ(app::CanvasView::wheelNotchesOf(wheel), -2) << "whole notches only";
    wheel.m_wheelDelta = 0;  // a device that gives none: a notch is 120
    wheel.m_wheelRotation = 240;
    EXPECT_EQ(app::CanvasView::wheelNotchesOf(wheel), 2);
    wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    EXPECT_EQ(app::CanvasView::wheelNotchesOf(wheel), 0);

    auto* frame = dynamic_cast<wxFrame*>(view.GetFrame());
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    view::ActionResult result = view::nothingToDo();
    result.status = "Position: (1, 2)";
    EXPECT_TRUE(view.showStatus(result, "Idle"));
    EXPECT_EQ(status->GetStatusText(0), "Position: (1, 2)");
    EXPECT_FALSE(view.showStatus(view::nothingToDo(), "Idle"));
    EXPECT_EQ(status->GetStatusText(0), "Position: (1, 2)") << "an empty text leaves it";
    result = view::repaintWhole();
    result.idleStatus = true;
    EXPECT_TRUE(view.showStatus(result, "Idle"));
    EXPECT_EQ(status->GetStatusText(0), "Idle");
}

// A paint that takes long shows its progress in the status bar and gives the earlier text
// back when it is done.
TEST_F(CanvasViewTest, ALongPaintShowsItsProgressInTheStatusBar) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    run.settle();
    FakeView& view = program->fakeView();
    view.setStatusText("Before");
    view.slowSteps = 100;  // two seconds
    view.canvas()->repaintNow();
    EXPECT_EQ(view.stepsDrawn, 100);
    const auto shown = std::find_if(view.statusSeen.begin(), view.statusSeen.end(),
                                    [](const wxString& t) { return t.StartsWith("Drawing... "); });
    ASSERT_NE(shown, view.statusSeen.end()) << "no progress in two seconds of drawing";
    EXPECT_TRUE(shown->EndsWith("% (Escape cancels)")) << *shown;
    EXPECT_EQ(view.statusSeen.front(), "Before") << "nothing shown in the first second";
    EXPECT_EQ(view.statusText(), "Before");
    EXPECT_FALSE(view.canvas()->pictureGivenUp());
    EXPECT_EQ(app::CanvasView::drawingText(0.409), "Drawing... 40% (Escape cancels)");
}

// Escape held through a long paint stops it: the window shows the background, not half a
// picture, says so, and stays alive; the picture is not drawn again until the drawing changes.
TEST_F(CanvasViewTest, EscapeHeldThroughALongPaintCancelsItUntilTheViewChanges) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    run.settle();
    FakeView& view = program->fakeView();
    app::SurfaceCanvas& canvas = *view.canvas();
    EXPECT_EQ(screenPixel(canvas, 5, 5), FakeView::kGreen);

    view.slowSteps = 500;  // ten seconds unless stopped
    wxUIActionSimulator simulator;
    simulator.KeyDown(WXK_ESCAPE);
    waitForEvents();
    const bool held = wxGetKeyState(WXK_ESCAPE);
    canvas.repaintNow();
    simulator.KeyUp(WXK_ESCAPE);
    waitForEvents();
    pumpEvents();
    ASSERT_TRUE(held) << "the display does not report the key held";
    EXPECT_LT(view.stepsDrawn, 500);
    EXPECT_EQ(view.statusText(), app::CanvasView::kDrawingCancelledText);
    EXPECT_TRUE(canvas.pictureGivenUp());
    EXPECT_EQ(screenPixel(canvas, 5, 5), gdi::kWhite);

    // Uncovered, the window shows the background again without drawing.
    const int paints = view.paints;
    canvas.RefreshRect(wxRect(0, 0, 20, 20), false);
    canvas.Update();
    EXPECT_EQ(view.paints, paints);
    EXPECT_EQ(screenPixel(canvas, 5, 5), gdi::kWhite);

    // A change of the view draws it whole.
    view.slowSteps = 0;
    canvas.repaintNow();
    EXPECT_EQ(view.paints, paints + 1);
    EXPECT_FALSE(canvas.pictureGivenUp());
    EXPECT_EQ(screenPixel(canvas, 5, 5), FakeView::kGreen);
    ASSERT_NE(run.topFrame(), nullptr);
    EXPECT_TRUE(run.topFrame()->IsShown());
}

}  // namespace

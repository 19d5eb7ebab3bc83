/*
 * Starts a whole document program on fake classes and checks what a user would meet: the bars and
 * their states, keys, canvas, printing, recent files, settings and a failing start. A test creates
 * a FakeApp, hands it to an AppRun that starts it, and then reads the frame, view and document
 * through the program pointer, which no test deletes itself. Commands go in through run.command(),
 * while run.settle() lets the bars catch up with state a test has changed directly. The fixture's
 * settings folder outlives the single runs, so one test can start the program twice on the same
 * settings.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/doc_app.h"
#include "platform/app/frame_bars.h"
#include "platform/app/program_main.h"
#include "platform/app/recent_files.h"
#include "platform/app/settings_store.h"
#include "platform/app/stock_pictures.h"
#include "platform/app/surface_canvas.h"
#include "platform/app/surface_printout.h"
#include "tests/app/fake_app.h"
#include "tests/app/fake_document.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/gui_events.h"
#include "tests/support/gui/menu_labels.h"
#include "tests/support/temp_dir.h"

namespace {

// The members outlive the locals of a test body, so the settings folder, the files and the message
// catcher are in place from before each run starts until after it ends.
class DocAppTest : public testing::Test {
protected:
    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
    MessageCatcher messages_;
};

TEST_F(DocAppTest, StartsWithANewDocumentInAFrameBuiltFromItsDescription) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    app::MainFrame& frame = *program->frame();
    EXPECT_EQ(frame.GetTitle(), "Untitled - Fake");
    EXPECT_EQ(frame.GetSize(), wxSize(640, 480));
    EXPECT_EQ(program->fakeDoc().content, "built-in");
    // FakeView counts only hints that isInitialUpdate() accepts, so 1 means that the start neither
    // skipped the first update nor repeated it.
    EXPECT_EQ(program->fakeView().initialUpdates, 1);

    wxMenuBar* bar = frame.GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(3), "MyMenu");
    // "Recent File" at index 3 holds the place of the empty list. Once files have been opened, the
    // entries begin at that same index, which the test of the next run's menu relies on.
    EXPECT_EQ(menuLabels(*bar->GetMenu(0)),
              (std::vector<wxString>{"&Open...\tCtrl+O", "Save &As...", "-", "Recent File", "-",
                                     "E&xit"}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(3)),
              (std::vector<wxString>{"Interpolation off", "-", "Erase User isolines", "&About"}));
    EXPECT_TRUE(bar->FindItem(kSwitch)->IsCheckable());
    EXPECT_FALSE(bar->FindItem(kAction)->IsCheckable());
    EXPECT_EQ(bar->GetHelpString(kAction), "Erase User isolines");
    EXPECT_EQ(frame.recentFileMenu(), bar->GetMenu(0));

    wxToolBar* tools = frame.GetToolBar();
    ASSERT_NE(tools, nullptr);
    // Separators are written as 0, so one comparison covers both the order of the buttons and
    // their grouping.
    std::vector<int> order;
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* t = tools->GetToolByPos(static_cast<int>(i));
        order.push_back(t->IsSeparator() ? 0 : t->GetId());
    }
    EXPECT_EQ(order, (std::vector<int>{wxID_OPEN, 0, wxID_UNDO, wxID_REDO, wxID_CUT, 0, kSwitch,
                                       kAction}));
    EXPECT_EQ(tools->GetToolBitmapSize(), wxSize(16, 15));
    EXPECT_EQ(tools->GetToolShortHelp(kAction), "Erase");
    EXPECT_EQ(tools->GetToolLongHelp(kAction), "Erase User isolines");
    EXPECT_EQ(tools->FindById(kSwitch)->GetKind(), wxITEM_CHECK);

    wxStatusBar* status = frame.GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    // Pane 0 belongs to the message, so the three flags go to panes 1 to 3: true, false, true must
    // give "CAP", an empty text and "SCRL".
    app::showLockStates(*status, {true, false, true});
    EXPECT_EQ(status->GetStatusText(1), "CAP");
    EXPECT_EQ(status->GetStatusText(2), "");
    EXPECT_EQ(status->GetStatusText(3), "SCRL");
    EXPECT_TRUE(messages_.texts.empty());

    // The window icon shows the icon picture pixel for pixel.
    ASSERT_EQ(frame.GetIcons().GetIconCount(), 1u);
    const wxIcon icon = frame.GetIcons().GetIconByIndex(0);
    ASSERT_TRUE(icon.IsOk());
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage shown = bitmap.ConvertToImage();
    const gdi::Surface picture = fakeIconPicture();
    // Stops the test on another size, because the loop below reads 16 by 16 pixels by position.
    ASSERT_EQ(shown.GetSize(), wxSize(16, 16));
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const gdi::ColorWord c = picture.pixel(x, y);
            // The joined comparison adds at most 1 per pixel, so a failure reports how many of the
            // 256 pixels differ instead of one message for each.
            differing += shown.GetRed(x, y) != gdi::redOf(c) ||
                         shown.GetGreen(x, y) != gdi::greenOf(c) ||
                         shown.GetBlue(x, y) != gdi::blueOf(c);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(DocAppTest, MenuItemsAndButtonsShowTheEnabledAndCheckedStateTogether) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    FakeView& view = program->fakeView();
    wxMenuBar* bar = program->frame()->GetMenuBar();
    wxToolBar* tools = program->frame()->GetToolBar();
    // The rows cover each combination of undo and redo: position 0 of 1 allows neither, 1 of 2
    // only undo, 1 of 3 both, and 0 of 3 only redo.
    const struct {
        bool switchOn;
        int historyPos;
        int historyLength;
    } states[] = {{true, 0, 1}, {false, 1, 2}, {true, 1, 3}, {false, 0, 3}};
    for (const auto& s : states) {
        view.switchOn = s.switchOn;
        view.historyPos = s.historyPos;
        view.historyLength = s.historyLength;
        // The fields above were set without any command, so the program needs this turn to bring
        // the menu and the toolbar into line before they are read.
        run.settle();
        const bool canUndo = s.historyPos > 0;
        const bool canRedo = s.historyPos + 1 < s.historyLength;
        EXPECT_EQ(bar->IsChecked(kSwitch), s.switchOn);
        EXPECT_EQ(tools->GetToolState(kSwitch), s.switchOn);
        EXPECT_TRUE(bar->IsEnabled(kSwitch));
        EXPECT_TRUE(tools->GetToolEnabled(kSwitch));
        EXPECT_EQ(bar->IsEnabled(wxID_UNDO), canUndo);
        EXPECT_EQ(tools->GetToolEnabled(wxID_UNDO), canUndo);
        EXPECT_EQ(tools->GetToolEnabled(wxID_REDO), canRedo);
        EXPECT_FALSE(bar->IsEnabled(wxID_CUT));
        EXPECT_FALSE(tools->GetToolEnabled(wxID_CUT));
        EXPECT_TRUE(bar->IsEnabled(kAction));
    }
    // A click on the switch goes through its handler, and both marks follow.
    run.command(kSwitch);
    // The last row left the switch off, so a single click has to turn it on.
    EXPECT_TRUE(view.switchOn);
    EXPECT_TRUE(bar->IsChecked(kSwitch));
    EXPECT_TRUE(tools->GetToolState(kSwitch));
}

TEST_F(DocAppTest, ViewCommandsHideAndShowTheBarsWithTheirCheckMarks) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    app::MainFrame& frame = *program->frame();
    wxMenuBar* bar = frame.GetMenuBar();
    run.settle();
    EXPECT_TRUE(bar->IsChecked(app::kIdViewToolbar));
    run.command(app::kIdViewToolbar);
    run.command(app::kIdViewStatusBar);
    // Read straight after the commands with no settle() between, so run.command() itself must
    // leave the bars and their check marks up to date.
    EXPECT_FALSE(frame.GetToolBar()->IsShown());
    EXPECT_FALSE(frame.GetStatusBar()->IsShown());
    EXPECT_FALSE(bar->IsChecked(app::kIdViewToolbar));
    EXPECT_FALSE(bar->IsChecked(app::kIdViewStatusBar));
    // The same two commands again must bring the bars back, which shows that they toggle rather
    // than only hide.
    run.command(app::kIdViewToolbar);
    run.command(app::kIdViewStatusBar);
    EXPECT_TRUE(frame.GetToolBar()->IsShown());
    EXPECT_TRUE(frame.GetStatusBar()->IsShown());
}

// GTK would give these items their stock keys (Ctrl+Q, Shift+Ctrl+S); they
// answer only to their menu items.
TEST_F(DocAppTest, ItemsWithoutAShortcutInTheirTextAnswerNoKey) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    app::MainFrame& frame = *program->frame();
    // The view hears every command first (the document manager sends them there).
    std::vector<int> commands;
    for (int id : {wxID_SAVEAS, wxID_EXIT})
        program->fakeView().Bind(
            wxEVT_MENU,
            [&](wxCommandEvent& e) {
                commands.push_back(e.GetId());
                // Save As stops here, so it goes no further than being recorded. Exit is skipped
                // on to the program's own handler, because the end of the test needs the window
                // really closed.
                e.Skip(e.GetId() == wxID_EXIT);
            },
            id);
    wxUIActionSimulator user;
    // Without the focus here the simulated keys could go elsewhere, and the empty command list
    // below would prove nothing.
    program->fakeView().canvas()->SetFocus();  // the view's window takes the keys
    waitForEvents();
    user.Char('q', wxMOD_CONTROL);
    waitForEvents();
    user.Char('s', wxMOD_CONTROL | wxMOD_SHIFT);
    waitForEvents();

    EXPECT_TRUE(commands.empty());
    // Compared by address and with ASSERT, so that the test stops before it uses a reference to a
    // closed frame.
    ASSERT_EQ(program->frame(), &frame) << "a key closed the window";
    EXPECT_TRUE(frame.IsShown());
    EXPECT_EQ(frame.GetMenuBar()->FindItem(app::menuItemId(kCommands, wxID_EXIT))->GetItemLabel(),
              "E&xit");

    // The menu items themselves still reach their commands.
    run.command(app::menuItemId(kCommands, wxID_SAVEAS));
    EXPECT_EQ(commands, std::vector<int>{wxID_SAVEAS});
    run.command(app::menuItemId(kCommands, wxID_EXIT));
    EXPECT_EQ(commands, (std::vector<int>{wxID_SAVEAS, wxID_EXIT}));
    // The reference frame must not be used from here on, since its window is gone.
    EXPECT_EQ(program->frame(), nullptr);  // closed
}

TEST_F(DocAppTest, AboutReachesTheApplicationFromItsMenuItem) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    // In place before the command, so that it is there to record the dialog's title when the
    // dialog opens.
    DialogCatcher dialogs;
    run.command(app::menuItemId(kCommands, wxID_ABOUT));
    EXPECT_EQ(dialogs.titles, std::vector<wxString>{"About Fake"});
}

TEST_F(DocAppTest, TheViewsCanvasFillsTheWindowShowsItsPictureAndPrintsIt) {
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    FakeView& view = program->fakeView();
    app::SurfaceCanvas* canvas = view.canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetParent(), program->frame());
    EXPECT_EQ(canvas->GetSize(), program->frame()->GetClientSize());
    // Carries out a pending paint at once, so the pixel read below belongs to the finished
    // picture.
    canvas->Update();
    const gdi::Size client = canvas->clientSize();
    // The last pixel inside the client area, at the bottom right: a picture even one pixel too
    // small in either direction would miss it.
    EXPECT_EQ(screenPixel(*canvas, client.width - 1, client.height - 1), FakeView::kGreen);

    // OnDraw, as wx's own printing and copying use it, draws the same picture.
    wxBitmap bitmap(client.width, client.height, 24);
    {
        // The block ends the drawing context's hold on the bitmap before the bitmap is converted
        // to an image.
        wxMemoryDC dc(bitmap);
        view.OnDraw(&dc);
    }
    const wxImage drawn = bitmap.ConvertToImage();
    EXPECT_EQ(gdi::rgb(drawn.GetRed(3, 3), drawn.GetGreen(3, 3), drawn.GetBlue(3, 3)),
              FakeView::kGreen);

    // The printout prints the picture made for paper.
    std::unique_ptr<wxPrintout> printout(view.OnCreatePrintout());
    ASSERT_NE(dynamic_cast<app::SurfacePrintout*>(printout.get()), nullptr);
    EXPECT_EQ(printout->GetTitle(), "Untitled");
    wxBitmap page(40, 40, 24);
    {
        wxMemoryDC dc(page);
        // A new bitmap has no defined content, so it is cleared first; the colours read later can
        // then come only from the printout.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout->SetDC(&dc);
        printout->SetPageSizePixels(40, 40);
        printout->SetPaperRectPixels(wxRect(0, 0, 40, 40));
        ASSERT_TRUE(printout->OnPrintPage(1));
    }
    const wxImage paper = page.ConvertToImage();
    // The printed picture is just two pixels, red and then blue. Finding red at column 5 and blue
    // at column 35 means that it was enlarged across the 40-pixel page, since at its own size it
    // could not reach both.
    EXPECT_EQ(gdi::rgb(paper.GetRed(5, 20), paper.GetGreen(5, 20), paper.GetBlue(5, 20)),
              gdi::rgb(200, 0, 0));
    EXPECT_EQ(gdi::rgb(paper.GetRed(35, 20), paper.GetGreen(35, 20), paper.GetBlue(35, 20)),
              gdi::rgb(0, 0, 200));
}

TEST_F(DocAppTest, TheCommandLinesFileOpensAtStartUp) {
    // FakeDoc accepts only text that starts with "good", so this content decides that the start
    // succeeds.
    const std::string good = files_.write("good.txt", "good data");
    auto* program = new FakeApp(good);
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    EXPECT_EQ(program->frame()->GetTitle(), "good.txt - Fake");
    EXPECT_EQ(program->fakeDoc().content, "good data");
    EXPECT_EQ(app::recentFilesOf(*program->docManager()->GetFileHistory()),
              std::vector<wxString>{good});
}

TEST_F(DocAppTest, TheRecentFilesOfOneRunAreInTheMenuOfTheNext) {
    const std::string first = files_.write("first.txt", "good 1");
    const std::string second = files_.write("second.txt", "good 2");
    {
        // The block ends the first run before the second program is created. Both use the same
        // settings_ folder, the only link between them.
        auto* program = new FakeApp(first);
        AppRun run(program);
        ASSERT_TRUE(run.initialised());
        ASSERT_NE(program->docManager()->CreateDocument(wxString(second), wxDOC_SILENT), nullptr);
    }
    // Kept per user, in the programs' settings folder under the program's title.
    EXPECT_TRUE(std::filesystem::exists(settings_.path() / "fieldviewers" / "Fake.conf"));
    auto* program = new FakeApp;
    AppRun restarted(program);
    ASSERT_TRUE(restarted.initialised());
    const wxMenu& file = *program->frame()->GetMenuBar()->GetMenu(0);
    // The newest file comes first: second.txt was opened last and gets number 0, and first.txt
    // moves to number 1.
    EXPECT_EQ(menuLabels(file)[3], app::recentFileLabel(0, second));
    EXPECT_EQ(menuLabels(file)[4], app::recentFileLabel(1, first));
    // Number 1 in the list is first.txt, so the title below also proves that the entry opens the
    // file it names.
    restarted.command(app::kRecentFileFirstId + 1);
    EXPECT_EQ(program->frame()->GetTitle(), "first.txt - Fake");
}

// An oversized settings file: the program says so, starts with its defaults, and keeps
// the file as it is when the recent-file list changes.
TEST_F(DocAppTest, AnOversizedSettingsFileIsRefusedWithAMessageAndKept) {
    const std::filesystem::path folder = settings_.path() / "fieldviewers";
    std::filesystem::create_directories(folder);
    // Begins like a usable settings file with one recent entry, then is padded to 10 bytes over
    // the limit, so the size is what gets it refused.
    std::string big = "[Recent File List]\nFile1=/gone.txt\n";
    big.resize(app::kMaxSettingsBytes + 10, '#');
    const std::string conf = (folder / "Fake.conf").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(conf, std::ios::binary) << big;
    const std::string file = files_.write("first.txt", "good 1");
    auto* program = new FakeApp;
    AppRun run(program);
    ASSERT_TRUE(run.initialised());
    ASSERT_EQ(messages_.texts.size(), 1u);
    // rfind() from position 0 can match only at the start, so this checks the beginning of the
    // message and leaves its ending free.
    EXPECT_EQ(messages_.texts[0].rfind(conf + ": not read as the settings file: it is larger "
                                              "than 1 MB",
                                       0),
              0u)
        << messages_.texts[0];
    EXPECT_EQ(program->docManager()->GetHistoryFilesCount(), 0u);
    // Opening a file changes the list in memory, the moment at which the settings would be
    // written; the file on disk must still match byte for byte.
    ASSERT_NE(program->docManager()->CreateDocument(wxString(file), wxDOC_SILENT), nullptr);
    EXPECT_EQ(program->docManager()->GetHistoryFilesCount(), 1u);
    EXPECT_EQ(readFile(conf), big);
    // Exactly one entry in the folder: no second or half-written settings file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DocAppTest, AFailingCommandLineFileEndsTheProgramWithAFailureStatus) {
    // Two ways to fail: a file whose content FakeDoc refuses, and a path with no file behind it.
    for (const std::string& file : {files_.write("bad.txt", "bad"), files_.file("missing.txt")}) {
        // The catcher lasts for the whole test, so the first file's message would otherwise be
        // counted again for the second.
        messages_.texts.clear();
        auto* program = new FakeApp(file);
        {
            AppRun run(program);
            EXPECT_FALSE(run.initialised());
            EXPECT_EQ(program->frame(), nullptr);
        }
        // Counted after the run has ended, so a second message during the shutdown would be
        // noticed too.
        EXPECT_EQ(messages_.texts.size(), 1u) << file;
    }
    // The whole start, as main() runs it, returns 1 without waiting for a user.
    char name[] = "fake";
    // The loop's list has already written bad.txt, so file() only names it again here, and the
    // start fails on its content.
    EXPECT_EQ(app::runWindow("fake", name, new FakeApp(files_.file("bad.txt"))), 1);
}

}  // namespace

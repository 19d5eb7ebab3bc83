// Quivera's own wiring in the real window: the frame built from Quivera's tables, the
// view forwarding paint, mouse and size to the view layer, the toolbar toggles, the
// document's New, Open and Save, and printing. What the platform's shell does for every
// program is proven in tests/app; what the view layer draws, in tests/quivera.
#include <gdal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/prntbase.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/frame_bars.h"
#include "platform/app/page_fit.h"
#include "platform/app/settings_store.h"
#include "platform/app/surface_image.h"
#include "platform/cli/version.h"
#include "platform/gdi/png_io.h"
#include "quivera/field/field_file_section.h"
#include "quivera/field/field_file_writer.h"
#include "quivera/ui/frame_tables.h"
#include "tests/gui/quivera_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/gui/menu_labels.h"
#include "tests/support/gui/picture_export_run.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/surface_diff.h"
#include "tests/support/temp_dir.h"

namespace {

using quivera::kIdGrayMode;
using quivera::kIdParameters;
using quivera::kIdSolidHead;

const std::string kExamples = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/";

gdi::ColorWord rgbOf(const wxImage& image, int x, int y) {
    return gdi::rgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Answers the questions of message boxes: every text is kept, and a Yes/No question
// gets `answer`.
class MessageAnswerer {
public:
    explicit MessageAnswerer(int answer = wxYES) {
        previous_ = app::setMessageHook([this, answer](const app::MessageRequest& m) {
            texts.push_back(m.text.utf8_string());
            captions.push_back(m.caption.utf8_string());
            return (m.style & wxYES_NO) ? answer : wxOK;
        });
    }
    ~MessageAnswerer() { app::setMessageHook(previous_); }
    std::vector<std::string> texts;
    std::vector<std::string> captions;

private:
    app::MessageHook previous_;
};

// Every test runs with its own settings folder and catches every message box.
class QuiveraShellTest : public testing::Test {
protected:
    static bool open(QuiveraRun& run, const std::string& path) {
        return run.app().docManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT) !=
               nullptr;
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
};

TEST_F(QuiveraShellTest, StartsWithTheDefaultFieldInItsFrameMenusToolbarAndStatusBar) {
    MessageCatcher messages;
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Quivera");
    EXPECT_EQ(run.field().xFormula, quivera::kDefaultXFormula);

    wxMenuBar* bar = run.frame().GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&Edit", "&View", "&Help"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(
        menuLabels(*bar->GetMenu(0)),
        (std::vector<wxString>{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                               "&Export Picture...", "-", "&Print...\tCtrl+P", "Print Pre&view",
                               "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(1)),
              (std::vector<wxString>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                                     "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    // The bars' two items, then every command of the view with its key.
    EXPECT_EQ(menuLabels(*bar->GetMenu(2)),
              (std::vector<wxString>{"&Toolbar", "&Status Bar", "-", "Parameters...\tCtrl+E",
                                     "Color/Gray modes\tCtrl+G", "Solid arrow-head\tCtrl+H", "-",
                                     "&Axes", "Stream&lines", "A&rrows"}));
    EXPECT_EQ(menuLabels(*bar->GetMenu(3)), (std::vector<wxString>{"&About Quivera..."}));
    expectMenusFollowTheTable(*bar, quivera::quiveraFrame());

    // The toolbar's order, 0 for a gap; Cut and Paste greyed in menu and toolbar.
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    const std::vector<int> order = toolOrder(*tools);
    EXPECT_EQ(order, (std::vector<int>{wxID_NEW, wxID_OPEN, wxID_SAVE, 0, wxID_CUT, wxID_COPY,
                                       wxID_PASTE, 0, wxID_PRINT, wxID_ABOUT, 0, kIdParameters,
                                       kIdGrayMode, kIdSolidHead}));
    for (int id : {wxID_UNDO, wxID_CUT, wxID_PASTE}) {
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
        if (id != wxID_UNDO) {
            EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
        }
    }
    EXPECT_TRUE(bar->IsEnabled(wxID_COPY));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_COPY));
    EXPECT_TRUE(tools->GetToolEnabled(kIdParameters));
    EXPECT_EQ(tools->GetToolShortHelp(kIdParameters), "Parameters");
    EXPECT_EQ(tools->GetToolShortHelp(kIdGrayMode), "Color/Gray modes");
    EXPECT_EQ(tools->GetToolShortHelp(kIdSolidHead), "Solid arrow-head");
    EXPECT_EQ(tools->GetToolShortHelp(wxID_PRINT), "Print");
    EXPECT_EQ(tools->GetToolLongHelp(wxID_NEW), "Create a new document");

    wxStatusBar* status = run.frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), quivera::kIdlePrompt);
    EXPECT_TRUE(messages.texts.empty());
}

// Paint copies the view's picture: the screen shows exactly its pixels, the legend
// included, and follows the client area's size.
TEST_F(QuiveraShellTest, TheWindowShowsTheViewsPictureAndFollowsItsSize) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    app::SurfaceCanvas& canvas = *run.view().canvas();
    for (const wxSize size : {wxSize(780, 420), wxSize(700, 380)}) {
        canvas.SetClientSize(size);
        run.frame().SetClientSize(run.frame().GetClientSize() + size - canvas.GetClientSize());
        run.settle();
        waitForEvents();
        const wxSize client = canvas.GetClientSize();
        EXPECT_EQ(run.viewObject().clientSize(), (gdi::Size{client.x, client.y}));
        EXPECT_EQ(run.viewObject().layout().fieldRight,
                  client.x - static_cast<int>(client.x * run.field().legendFraction));
        const gdi::Surface& picture = run.viewObject().paint();
        const gdi::Surface screen = screenOf(canvas);
        EXPECT_EQ(differingPixels(screen, picture, {0, 0, client.x, client.y}), 0) << client.x;
        // The legend's top band stands right of the arrows.
        const quivera::PictureLayout& layout = run.viewObject().layout();
        const int bandHeight = (layout.fieldBottom - 2 * layout.originY) / 10;
        EXPECT_EQ(picture.pixel(layout.fieldRight, layout.originY + bandHeight / 2),
                  run.field().colors.back());
    }
}

// A client area beyond the surface limits: the view draws the largest picture within them
// and the unsaved field is kept (the test's X server holds a window a little beyond the
// limits; the canvas's own test has the arithmetic).
TEST_F(QuiveraShellTest, AHugeWindowDrawsWithinTheSurfaceLimitsAndKeepsTheUnsavedField) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    ASSERT_TRUE(run.doc().core().previewParameter(quivera::ParameterEdit::XFunction, "x*y"));
    run.doc().showModified();
    ASSERT_TRUE(run.doc().IsModified());
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const wxSize huge(17000, 2500);
    run.frame().SetClientSize(run.frame().GetClientSize() + huge - canvas.GetClientSize());
    run.settle();
    waitForEvents();
    canvas.repaintNow();
    ASSERT_EQ(canvas.GetClientSize(), huge);
    EXPECT_EQ(run.viewObject().clientSize(), (gdi::Size{16384, 2441}));
    const gdi::Surface& picture = run.viewObject().paint();
    EXPECT_EQ(picture.width(), 16384);
    EXPECT_EQ(picture.height(), 2441);
    EXPECT_TRUE(run.doc().IsModified());
    EXPECT_EQ(run.field().xFormula, "x*y");
    run.doc().core().setModified(false);  // the run closes without asking to save
    run.doc().showModified();
}

TEST_F(QuiveraShellTest, TheTogglesChangeThePictureWithTheirButtonsPressed) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    wxToolBar* tools = run.frame().GetToolBar();
    wxMenuBar* bar = run.frame().GetMenuBar();
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const quivera::PictureLayout layout = run.viewObject().layout();
    const gdi::Point legend{layout.fieldRight + 1, layout.originY + 2};
    using S = quivera::QuiveraViewState;
    const struct {
        int id;
        bool S::*flag;
    } switches[] = {{kIdGrayMode, &S::grayMode},
                    {kIdSolidHead, &S::solidHead},
                    {quivera::kIdAxes, &S::showAxes},
                    {quivera::kIdStreamlines, &S::showStreamlines},
                    {quivera::kIdArrows, &S::showArrows}};
    // Every switch of the program's own command table (the bars' switches aside), its menu
    // item and its button against the view's state, and the picture on the screen.
    std::size_t tested = 0;
    for (const app::Command& command : quivera::quiveraFrame().commands) {
        if (!command.checkable || command.id == app::kIdViewToolbar ||
            command.id == app::kIdViewStatusBar) {
            continue;
        }
        const auto s = std::find_if(std::begin(switches), std::end(switches),
                                    [&](const auto& known) { return known.id == command.id; });
        ASSERT_NE(s, std::end(switches)) << command.menuText << ": no switch of the view";
        ++tested;
        const gdi::Surface before = run.viewObject().paint();
        const bool start = run.state().*(s->flag);  // Arrows starts on, the others off
        for (bool on : {!start, start}) {
            run.command(s->id);
            EXPECT_EQ(run.state().*(s->flag), on) << command.menuText;
            if (tools->FindById(s->id) != nullptr) {  // Axes and the lines are menu rows only
                EXPECT_EQ(tools->GetToolState(s->id), on) << command.menuText;
            }
            EXPECT_EQ(bar->IsChecked(s->id), on) << command.menuText;
            const gdi::Surface& picture = run.viewObject().paint();
            EXPECT_EQ(picture == before, on == start) << command.menuText;
            EXPECT_EQ(differingPixels(screenOf(canvas), picture, picture.bounds()), 0);
        }
    }
    EXPECT_EQ(tested, std::size(switches));
    // Gray mode has no legend.
    for (bool gray : {true, false}) {
        run.command(kIdGrayMode);
        EXPECT_EQ(screenPixel(canvas, legend.x, legend.y),
                  gray ? quivera::kBackgroundColor : run.field().colors.back());
    }
}

// At the starting size (820 x 720) the whole toolbar shows: every tool on the screen, none
// behind the overflow arrow.
TEST_F(QuiveraShellTest, EveryToolShowsAtTheStartingSize) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    showAndSettle(run.frame());
    wxToolBar* tools = run.frame().GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(run.frame().GetSize(), quivera::quiveraFrame().initialSize);
    expectEveryToolShows(*tools, quivera::quiveraFrame());
}

// Edit > Copy puts the picture as shown on the clipboard, pixel for pixel.
TEST_F(QuiveraShellTest, CopyPutsThePictureOnTheClipboard) {
    QuiveraRun run(kExamples + "quivera-two-levels.txt");
    ASSERT_TRUE(run.initialised());
    run.settle();
    run.command(wxID_COPY);
    const gdi::Surface& shown = run.viewObject().paint();
    const gdi::Surface copied = clipboardPicture();
    const wxSize client = run.view().canvas()->GetClientSize();
    ASSERT_EQ(copied.width(), client.x);
    ASSERT_EQ(copied.height(), client.y);
    const quivera::PictureLayout& layout = run.viewObject().layout();
    EXPECT_EQ(copied.pixel(layout.fieldRight + 1, layout.originY + 2),
              run.field().colors.back());  // the legend's top band
    EXPECT_EQ(differingPixels(copied, shown), 0);
}

// View > Axes: the state, its check mark and the arrow area's room move together.
TEST_F(QuiveraShellTest, TheAxesRowGivesTheAxesTheirRoom) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    wxMenuBar* bar = run.frame().GetMenuBar();
    app::SurfaceCanvas& canvas = *run.view().canvas();
    for (bool axes : {true, false}) {
        run.command(quivera::kIdAxes);
        EXPECT_EQ(run.state().showAxes, axes);
        EXPECT_EQ(bar->IsChecked(quivera::kIdAxes), axes);
        const gdi::Surface& picture = run.viewObject().paint();
        EXPECT_EQ(run.viewObject().layout().fieldLeft, axes ? 20 : 0);
        EXPECT_EQ(differingPixels(screenOf(canvas), picture, picture.bounds()), 0);
    }
}

// View > Streamlines: the state, its check mark and the picture move together; with the
// arrows hidden (View > Arrows) the grid area shows the streamlines alone.
TEST_F(QuiveraShellTest, TheStreamlinesRowDrawsTheStreamlines) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    wxMenuBar* bar = run.frame().GetMenuBar();
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const auto inkInGridArea = [&](const gdi::Surface& picture) {
        const quivera::PictureLayout& layout = run.viewObject().layout();
        int ink = 0;
        for (int y = 0; y < layout.fieldBottom; ++y)
            for (int x = 0; x < layout.fieldRight; ++x)
                ink += picture.pixel(x, y) != quivera::kBackgroundColor ? 1 : 0;
        return ink;
    };
    run.command(quivera::kIdArrows);
    EXPECT_FALSE(run.state().showArrows);
    EXPECT_FALSE(bar->IsChecked(quivera::kIdArrows));
    EXPECT_EQ(inkInGridArea(run.viewObject().paint()), 0);
    for (bool shown : {true, false}) {
        run.command(quivera::kIdStreamlines);
        EXPECT_EQ(run.state().showStreamlines, shown);
        EXPECT_EQ(bar->IsChecked(quivera::kIdStreamlines), shown);
        const gdi::Surface& picture = run.viewObject().paint();
        if (shown) {
            EXPECT_FALSE(run.viewObject().streamlines().empty());
            EXPECT_GT(inkInGridArea(picture), 2000);
        } else {
            EXPECT_EQ(inkInGridArea(picture), 0);
        }
        EXPECT_EQ(differingPixels(screenOf(canvas), picture, picture.bounds()), 0);
    }
}

// A real press and drag through the X server: the watch arrow appears at the pointer,
// follows it, and goes with the release; the screen shows the view's picture all along.
TEST_F(QuiveraShellTest, PressingAndDraggingWatchesTheVectorUnderThePointer) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    app::SurfaceCanvas& canvas = *run.view().canvas();
    const quivera::PictureLayout layout = run.viewObject().layout();
    const gdi::Surface field = run.viewObject().paint();  // no watch arrow yet
    const wxSize client = canvas.GetClientSize();
    const gdi::Rect all{0, 0, client.x, client.y};
    wxUIActionSimulator mouse;
    const auto moveTo = [&](gdi::Point p) {
        mouse.MouseMove(canvas.ClientToScreen(wxPoint(p.x, p.y)));
        waitForEvents();
    };
    const gdi::Point first{layout.originX + 3 * static_cast<int>(layout.stepX) + 5,
                           layout.originY + 2 * static_cast<int>(layout.stepY) + 7};
    const gdi::Point second{first.x + 60, first.y + 45};

    moveTo(first);
    EXPECT_FALSE(run.state().overlaySuppressed);
    mouse.MouseDown();
    waitForEvents();
    EXPECT_EQ(run.state().watchPoint, first);
    gdi::Surface screen = screenOf(canvas);
    EXPECT_GT(differingPixels(screen, field, all), 0) << "no watch arrow";
    EXPECT_EQ(differingPixels(screen, field, {0, 0, first.x - 40, client.y}), 0)
        << "the watch arrow is drawn only near the pointer";
    wxStatusBar& status = *run.frame().GetStatusBar();
    EXPECT_EQ(status.GetStatusText(0).utf8_string(), run.viewObject().watchReadout());
    EXPECT_EQ(status.GetStatusText(0).rfind("x, y = ", 0), 0u) << "the readout of the watch";

    moveTo(second);
    EXPECT_EQ(run.state().watchPoint, second);
    screen = screenOf(canvas);
    EXPECT_EQ(
        differingPixels(screen, field, {first.x - 40, first.y - 40, first.x + 10, first.y + 10}), 0)
        << "the arrow left its first place";
    EXPECT_GT(differingPixels(screen, field, all), 0) << "no watch arrow at the second place";

    // With Shift held too, the arrow stays where it was.
    const gdi::Point third{second.x + 30, second.y};
    mouse.KeyDown(WXK_SHIFT);
    moveTo(third);
    EXPECT_EQ(run.state().watchPoint, second);
    mouse.KeyUp(WXK_SHIFT);
    moveTo({third.x, third.y + 1});
    EXPECT_EQ(run.state().watchPoint, (gdi::Point{third.x, third.y + 1})) << "without Shift";

    mouse.MouseUp();
    waitForEvents();
    EXPECT_EQ(differingPixels(screenOf(canvas), field, all), 0) << "the arrow stays after release";
    EXPECT_EQ(status.GetStatusText(0), quivera::kIdlePrompt);
}

// Real keys through the X server: Ctrl+N starts a new document, Ctrl+P prints (its
// dialog, cancelled here), the View menu's keys reach the view's commands; F6 and Cut's
// and Paste's keys do nothing.
TEST_F(QuiveraShellTest, RealKeysReachTheirCommands) {
    MessageAnswerer messages;
    QuiveraRun run(kExamples + "quivera-two-levels.txt");
    ASSERT_TRUE(run.initialised());
    wxUIActionSimulator keys;
    keys.MouseMove(run.view().canvas()->ClientToScreen(wxPoint(200, 200)));
    run.view().canvas()->SetFocus();
    waitForEvents();
    for (const int key : {int(WXK_F6), int('x'), int('v')}) {
        keys.Char(key, key == WXK_F6 ? wxMOD_NONE : wxMOD_CONTROL);
        waitForEvents();
    }
    EXPECT_EQ(run.frame().GetTitle(), "quivera-two-levels.txt - Quivera");
    keys.Char('n', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Quivera");
    DialogCatcher dialogs([](wxDialog&) { return wxID_CANCEL; });
    keys.Char('p', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(dialogs.titles.size(), 1u) << "no print dialog";
    // The View menu's keys: each switch goes on once, Parameters opens its dialog.
    keys.Char('g', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_TRUE(run.state().grayMode);
    keys.Char('h', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_TRUE(run.state().solidHead);
    keys.Char('e', wxMOD_CONTROL);
    waitForEvents();
    EXPECT_EQ(dialogs.titles.size(), 2u) << "no parameters dialog";
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(QuiveraShellTest, NewOpenAndABadFile) {
    MessageAnswerer messages;
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    const std::string good = files_.file("two-levels.txt");
    std::filesystem::copy_file(kExamples + "quivera-two-levels.txt", good);
    ASSERT_TRUE(open(run, good));
    EXPECT_EQ(run.frame().GetTitle(), "two-levels.txt - Quivera");
    EXPECT_EQ(run.field().levelCount, 2);

    // A bad file changes nothing and says why, "bad file format" first.
    const std::string bad = files_.write("bad.txt", "30 20 1.5 0 0 0 0\n");
    EXPECT_FALSE(open(run, bad));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("bad file format\n" + bad + ": line 1: ", 0), 0u)
        << messages.texts[0];
    EXPECT_EQ(messages.captions[0], "Quivera");
    EXPECT_EQ(run.frame().GetTitle(), "two-levels.txt - Quivera");
    EXPECT_EQ(run.field().levelCount, 2);

    // A named pipe is refused at once: opening it would wait for a writer.
    const std::string pipe = files_.file("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(open(run, pipe));
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], "it is a named pipe, not a file\n" + pipe);
    EXPECT_EQ(run.frame().GetTitle(), "two-levels.txt - Quivera");
    messages.texts.pop_back();

    // File > New: every parameter back to its default, the view's modes too.
    run.command(kIdGrayMode);
    ASSERT_TRUE(run.state().grayMode);
    run.command(wxID_NEW);
    EXPECT_EQ(run.frame().GetTitle(), "Untitled - Quivera");
    EXPECT_EQ(run.field().levelCount, 9);
    EXPECT_FALSE(run.state().grayMode);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(QuiveraShellTest, DroppedFilesOpenAsFileOpenOpensThem) {
    MessageCatcher messages;
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    const std::string twenty = files_.file("twenty-levels.txt");
    const std::string two = files_.file("two-levels.txt");
    std::filesystem::copy_file(kExamples + "quivera-twenty-levels.txt", twenty);
    std::filesystem::copy_file(kExamples + "quivera-two-levels.txt", two);
    expectDropsOpenAsFileOpen(run, *run.view().canvas(),
                              {twenty, two, files_.write("bad.txt", "30 20 1.5 0 0 0 0\n")},
                              messages);
}

// A raster of two bands, 4 x 3 pixels: the x component 1 everywhere, y 0.
std::string writeTwoBandRaster(const std::string& path) {
    GDALAllRegister();
    GDALDatasetH memory = GDALCreate(GDALGetDriverByName("MEM"), "", 4, 3, 2, GDT_Float32, nullptr);
    double transform[6] = {0.0, 1.0, 0.0, 3.0, 0.0, -1.0};
    GDALSetGeoTransform(memory, transform);
    for (int b = 1; b <= 2; ++b) {
        std::vector<float> values(12, b == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(memory, b), GF_Write, 0, 0, 4, 3, values.data(), 4,
                               3, GDT_Float32, 0, 0),
                  CE_None);
    }
    GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), path.c_str(), memory, FALSE, nullptr,
                             nullptr, nullptr));
    GDALClose(memory);
    return path;
}

// A raster holding both components opens by File > Open and by a drop as a field of data;
// Save then asks for a new file instead of writing over the raster.
TEST_F(QuiveraShellTest, AFieldOfDataOpensByFileOpenAndByADrop) {
    MessageAnswerer messages;
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    const std::string pair = writeTwoBandRaster(files_.file("pair.tif"));
    const auto before = std::filesystem::file_size(pair);
    ASSERT_TRUE(open(run, pair));
    EXPECT_EQ(run.frame().GetTitle(), "pair.tif - Quivera");
    EXPECT_TRUE(run.field().isData());
    EXPECT_EQ(run.field().xSteps, 3);
    EXPECT_EQ(run.field().ySteps, 2);
    EXPECT_FALSE(run.app().document()->GetDocumentSaved());

    run.command(wxID_NEW);
    EXPECT_FALSE(run.field().isData());
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {pair}));
    EXPECT_TRUE(run.field().isData());
    EXPECT_EQ(run.frame().GetTitle(), "pair.tif - Quivera");
    EXPECT_TRUE(messages.texts.empty());

    // Save asks for a file (the dialog is cancelled): the raster stays as it was.
    std::vector<wxString> prompts;
    DialogCatcher dialogs([&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            prompts.push_back(files->GetMessage());
        return wxID_CANCEL;
    });
    run.command(wxID_SAVE);
    EXPECT_EQ(prompts, (std::vector<wxString>{"Save As"}));
    EXPECT_EQ(std::filesystem::file_size(pair), before);

    // A raster of one band says why, and the field of data stays.
    const std::string one = files_.file("one.tif");
    {
        GDALAllRegister();
        GDALDatasetH memory =
            GDALCreate(GDALGetDriverByName("MEM"), "", 3, 3, 1, GDT_Float32, nullptr);
        double transform[6] = {0.0, 1.0, 0.0, 3.0, 0.0, -1.0};
        GDALSetGeoTransform(memory, transform);
        GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), one.c_str(), memory, FALSE, nullptr,
                                 nullptr, nullptr));
        GDALClose(memory);
    }
    EXPECT_FALSE(open(run, one));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(one + ": a vector field needs two components"),
              std::string::npos)
        << messages.texts[0];
    EXPECT_TRUE(run.field().isData());
    EXPECT_EQ(run.frame().GetTitle(), "pair.tif - Quivera");
}

TEST_F(QuiveraShellTest, AFileOnTheCommandLineOpensOrEndsTheStart) {
    {
        QuiveraRun run(kExamples + "quivera-no-levels.txt");
        ASSERT_TRUE(run.initialised());
        EXPECT_EQ(run.frame().GetTitle(), "quivera-no-levels.txt - Quivera");
        EXPECT_EQ(run.field().levelCount, 0);
    }
    MessageCatcher messages;
    StandardErrorCapture err;
    const std::string bad = files_.write("bad.txt", "no numbers here");
    QuiveraRun run(bad);
    EXPECT_FALSE(run.initialised());
    ASSERT_FALSE(messages.texts.empty());
    // The box names the file below the reason; the terminal gets the same message.
    const std::string detail =
        ": line 1: expected M, the number of grid intervals along x (a whole number), found 'no'";
    EXPECT_EQ(messages.texts[0], "bad file format\n" + bad + detail);
    EXPECT_EQ(err.text(), "quivera: bad file format " + bad + detail + "\n");
}

// Save writes the field file and Open gives every parameter back; a file that exists
// is replaced only after a yes.
TEST_F(QuiveraShellTest, SaveThenOpenGivesBackTheField) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    quivera::ParameterValues v =
        quivera::readParameterTexts(quivera::parameterTextsOf(run.field()), true, true);
    v.xFunction = "sin(3 * y)";
    v.yFunction = "x ^ 2 - 0.25";
    v.xMin = -2.0f;
    v.yMax = 1.5f;
    v.xSteps = 17;
    v.c0 = 2.0f;
    v.levelCount = 4;
    v.legendWidth = 20;
    ASSERT_TRUE(run.doc().core().applyParameters(v).ok);
    const std::string saved = quivera::fieldFileText(run.field());
    const std::string path = files_.file("field.txt");
    {
        MessageAnswerer messages;
        ASSERT_TRUE(run.doc().saveTo(wxString::FromUTF8(path)));
        EXPECT_TRUE(messages.texts.empty()) << "a new file needs no question";
    }
    EXPECT_EQ(readFile(path), saved);

    run.command(wxID_NEW);
    ASSERT_EQ(run.field().xFormula, quivera::kDefaultXFormula);
    {
        MessageAnswerer messages(wxNO);
        EXPECT_FALSE(run.doc().saveTo(wxString::FromUTF8(path)));
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], path + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(readFile(path), saved) << "replaced without a yes";
    }
    ASSERT_TRUE(open(run, path));
    EXPECT_EQ(quivera::fieldFileText(run.field()), saved);
    EXPECT_EQ(run.field().xFormula, "sin(3 * y)");
    EXPECT_EQ(run.field().legendFraction, 0.2f);

    // Save on the opened file asks before it replaces it.
    MessageAnswerer messages(wxYES);
    run.command(wxID_SAVE);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(readFile(path), saved);
}

// A changed parameter is unsaved work: the title shows it, Save is offered, and New,
// Open and Exit first ask whether to save it, Cancel keeping everything; Save clears it.
TEST_F(QuiveraShellTest, ChangedParametersAreUnsavedWork) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    const std::string path = files_.file("field.txt");
    std::filesystem::copy_file(kExamples + "quivera-two-levels.txt", path);
    ASSERT_TRUE(open(run, path));
    const auto saveOffered = [&] {
        run.frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return run.frame().GetMenuBar()->IsEnabled(wxID_SAVE);
    };
    EXPECT_FALSE(saveOffered());

    quivera::ParameterValues v =
        quivera::readParameterTexts(quivera::parameterTextsOf(run.field()), false, false);
    v.levelCount = 5;
    ASSERT_TRUE(run.doc().applyParameters(v).ok);  // as the dialog's OK applies them
    EXPECT_EQ(run.frame().GetTitle(), "field.txt* - Quivera");
    EXPECT_TRUE(saveOffered());

    const std::string other = files_.file("other.txt");
    std::filesystem::copy_file(kExamples + "quivera-no-levels.txt", other);
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"new", [&] { run.command(wxID_NEW); }},
        {"open", [&] { open(run, other); }},
        {"exit", [&] { run.frame().Close(); }},
    };
    for (const auto& [name, act] : routes) {
        std::vector<wxString> questions;
        DialogCatcher user([&](wxDialog& dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
                questions.push_back(box->GetMessage());
            return wxID_CANCEL;
        });
        act();
        run.settle();
        EXPECT_EQ(questions, std::vector<wxString>{"Do you want to save changes to field.txt?"})
            << name;
        ASSERT_NE(run.app().frame(), nullptr) << name;
        EXPECT_EQ(run.field().levelCount, 5) << name;
        EXPECT_EQ(run.frame().GetTitle(), "field.txt* - Quivera") << name;
    }

    MessageAnswerer replace(wxYES);
    run.command(wxID_SAVE);
    EXPECT_EQ(readFile(path), quivera::fieldFileText(run.field()));
    EXPECT_EQ(run.frame().GetTitle(), "field.txt - Quivera");
    EXPECT_FALSE(saveOffered());
}

// Answering "No" to saving before File > Open lets the changes go only once another file
// has taken their place: when that file fails to open, the edited field stays on show,
// still marked unsaved, and the next New asks again.
TEST_F(QuiveraShellTest, AFailedOpenAfterNoKeepsTheChangesUnsaved) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    quivera::ParameterValues v =
        quivera::readParameterTexts(quivera::parameterTextsOf(run.field()), false, false);
    v.levelCount = 5;
    ASSERT_TRUE(run.doc().applyParameters(v).ok);
    ASSERT_EQ(run.frame().GetTitle(), "Untitled* - Quivera");
    const std::string bad = files_.write("bad.txt", "30 20 0.75 100\n");

    std::vector<wxString> questions;
    std::vector<wxString> messages;
    {
        DialogCatcher user([&](wxDialog& dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
            if (box == nullptr) return wxID_CANCEL;
            const bool question = box->GetMessage().StartsWith("Do you want to save");
            (question ? questions : messages).push_back(box->GetMessage());
            return question ? wxID_NO : wxID_OK;
        });
        EXPECT_FALSE(open(run, bad));
        run.settle();
    }
    EXPECT_EQ(questions, std::vector<wxString>{"Do you want to save changes to Untitled?"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("bad file format")) << messages[0];
    EXPECT_EQ(run.field().levelCount, 5) << "the edited field stays";
    EXPECT_EQ(run.frame().GetTitle(), "Untitled* - Quivera") << "and stays marked unsaved";
    EXPECT_TRUE(run.doc().IsModified());

    questions.clear();
    {
        DialogCatcher user([&](wxDialog& dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
                questions.push_back(box->GetMessage());
            return wxID_CANCEL;
        });
        run.command(wxID_NEW);
        run.settle();
    }
    EXPECT_EQ(questions, std::vector<wxString>{"Do you want to save changes to Untitled?"})
        << "New asks again";
    EXPECT_EQ(run.field().levelCount, 5);
    run.doc().Modify(false);  // closing asks nothing more
}

// A document never saved asks for a file name; cancelling writes nothing.
TEST_F(QuiveraShellTest, SavingANewDocumentAsksForAFile) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    std::vector<wxString> prompts;
    DialogCatcher dialogs([&](wxDialog& dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
            prompts.push_back(files->GetMessage());
        return wxID_CANCEL;
    });
    run.command(wxID_SAVE);
    run.command(wxID_SAVEAS);
    EXPECT_EQ(prompts, (std::vector<wxString>{"Save As", "Save As"}));
    EXPECT_TRUE(std::filesystem::is_empty(files_.path()));
}

// File > Print Setup is wx's page set-up dialog.
TEST_F(QuiveraShellTest, PrintSetupShowsItsDialog) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    DialogCatcher dialogs([](wxDialog&) { return wxID_CANCEL; });
    run.command(wxID_PRINT_SETUP);
    EXPECT_EQ(dialogs.titles.size(), 1u);
}

// The printed page is the view's picture scaled to the room inside the default margins
// of 15 mm (57 pixels at 96 dpi), keeping its proportions: the same pixels the window
// shows.
TEST_F(QuiveraShellTest, APrintedPageIsTheWindowsPictureScaledToThePage) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    const gdi::Surface picture = run.viewObject().paint();
    std::unique_ptr<wxPrintout> printout(run.view().OnCreatePrintout());
    ASSERT_NE(printout, nullptr);
    const int width = 1200;
    const int height = 1600;
    wxBitmap page(width, height, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->SetDC(&dc);
    printout->SetPageSizePixels(width, height);
    printout->SetPaperRectPixels(wxRect(0, 0, width, height));
    printout->SetPPIScreen(96, 96);
    printout->SetPPIPrinter(96, 96);
    ASSERT_TRUE(printout->OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    const wxImage printed = page.ConvertToImage();

    const gdi::Rect paper{0, 0, width, height};
    const double perMm = app::pixelsPerMm(96);
    const gdi::Rect placed = app::fitToPage({picture.width(), picture.height()}, paper, paper,
                                            app::kDefaultMargins, perMm, perMm);
    EXPECT_EQ(placed.left, 57);
    EXPECT_EQ(placed.width(), width - 2 * 57);
    EXPECT_EQ(rgbOf(printed, placed.left - 1, height / 2), gdi::kWhite);
    EXPECT_EQ(rgbOf(printed, placed.right, height / 2), gdi::kWhite);
    const wxImage expected = app::scaledSurfaceImage(picture, {placed.width(), placed.height()});
    int wrong = 0;
    for (int y = 0; y < placed.height(); y += 3)
        for (int x = 0; x < placed.width(); x += 3)
            wrong += rgbOf(printed, placed.left + x, placed.top + y) != rgbOf(expected, x, y);
    EXPECT_EQ(wrong, 0);
}

// Whether colour c stands within two pixels of (x, y) of the image.
bool near(const gdi::Surface& image, int x, int y, gdi::ColorWord c) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.pixel(x + dx, y + dy) == c) return true;
    return false;
}

// The left, top and right of the white page the preview canvas shows (its outline is
// black), along a row and a column through the page's blank top; its bottom may lie
// below the canvas.
gdi::Rect pageOnScreen(const gdi::Surface& screen) {
    const int w = screen.width();
    const int h = screen.height();
    int left = 0;
    while (left < w / 2 && screen.pixel(left, h / 2) != gdi::kBlack) ++left;
    int top = 0;
    while (top < h / 2 && screen.pixel(w / 2, top) != gdi::kBlack) ++top;
    int right = left + 1;
    while (right < w && screen.pixel(right, top + 4) != gdi::kBlack) ++right;
    return {left + 1, top + 1, right, h};
}

// File > Print Preview shows one page through wx's printing framework, drawn from the
// window's picture scaled to the page inside its margins of 15 mm: the legend's bands
// stand where the scaled picture puts them, in their colours.
TEST_F(QuiveraShellTest, PrintPreviewShowsThePictureScaledToThePage) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    const gdi::Surface picture = run.viewObject().paint();
    run.command(wxID_PREVIEW);
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) frame = p;
    }
    ASSERT_NE(frame, nullptr) << "no preview";
    showAndSettle(*frame);
    waitForEvents();
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    EXPECT_EQ(preview->GetMaxPage(), 1);
    const gdi::Surface screen = screenOf(*preview->GetCanvas());
    const gdi::Rect page = pageOnScreen(screen);
    ASSERT_GT(page.width(), 100);

    // The picture fills the page's width between the margins, centred from top to bottom
    // between them.
    int widthMm = 0;
    int heightMm = 0;
    preview->GetPrintout()->GetPageSizeMM(&widthMm, &heightMm);
    ASSERT_GT(widthMm, 2 * app::kDefaultMarginMm);
    const double perMm = double(page.width()) / widthMm;
    const double margin = app::kDefaultMarginMm * perMm;
    const double scale = (page.width() - 2 * margin) / picture.width();
    const double height = perMm * heightMm;
    const double top = page.top + (height - picture.height() * scale) / 2;
    const double left = page.left + margin;
    const quivera::PictureLayout& layout = run.viewObject().layout();
    const int n = run.field().levelCount;
    const double band = double(layout.fieldBottom - 2 * layout.originY) / (n + 1);
    for (int k = 0; k <= n; ++k) {
        const double x = layout.fieldRight + 3;
        const double y = layout.originY + (n - k + 0.5) * band;
        EXPECT_TRUE(
            near(screen, int(left + x * scale), int(top + y * scale), run.field().colors[k]))
            << "band " << k;
    }
    frame->Close(true);
    pumpEvents();
}

// The print preview's page count is kept in the settings beside the recent files.
TEST_F(QuiveraShellTest, ThePreviewPageCountIsKeptInTheSettings) {
    const std::string store = app::settingsFilePath("Quivera").utf8_string();
    { QuiveraRun run; }
    EXPECT_NE(readFile(store).find("[Settings]\nPreviewPages=1\n"), std::string::npos)
        << readFile(store);
    std::ofstream(store) << "[Settings]\nPreviewPages=2\n";
    {
        QuiveraRun run;
        ASSERT_TRUE(run.initialised());
        EXPECT_EQ(run.app().previewPages(), 2);
    }
    EXPECT_NE(readFile(store).find("PreviewPages=2"), std::string::npos) << readFile(store);
}

TEST_F(QuiveraShellTest, AboutShowsTheProgramsVersion) {
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    DialogCatcher dialogs;
    run.command(wxID_ABOUT);
    ASSERT_EQ(dialogs.titles, std::vector<wxString>{"About Quivera"});
    EXPECT_NE(std::find(dialogs.labels.begin(), dialogs.labels.end(),
                        wxString("Quivera Version ") + cli::programVersion()),
              dialogs.labels.end());
}

// File > Export Picture writes the picture of the client area as each kind of file.
TEST_F(QuiveraShellTest, ExportPictureWritesPngSvgAndPdfOfTheClientArea) {
    MessageCatcher messages;
    QuiveraRun run;
    ASSERT_TRUE(run.initialised());
    run.settle();
    const gdi::Surface shown = run.viewObject().paint();
    const std::string png = (files_.path() / "arrows.png").string();
    const PictureExportRun first = exportPictureThroughMenu(run, png);
    EXPECT_EQ(first.dialogTitles, std::vector<wxString>{"Export Picture"});
    EXPECT_TRUE(first.messages.empty());
    gdi::Surface written;
    ASSERT_TRUE(gdi::readPng(png, written).ok);
    EXPECT_EQ(written.width(), run.viewObject().clientSize().width);
    EXPECT_EQ(differingPixels(written, shown), 0);
    const std::string svg = (files_.path() / "arrows.svg").string();
    EXPECT_TRUE(exportPictureThroughMenu(run, svg).messages.empty());
    EXPECT_NE(readFile(svg).find("<svg "), std::string::npos);
    const std::string pdf = (files_.path() / "arrows.pdf").string();
    EXPECT_TRUE(exportPictureThroughMenu(run, pdf).messages.empty());
    EXPECT_EQ(readFile(pdf).rfind("%PDF-", 0), 0u);
}

}  // namespace

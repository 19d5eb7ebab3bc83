// The Parameters dialog as command 32771 opens it over the real window: the live
// preview reaching the field and the view, OK's message boxes in order, the spinners,
// the trackbar, and the ways out. Which values the preview and OK accept is proven
// without the dialog in tests/quivera.
#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "quivera/field/quivera_document.h"
#include "quivera/ui/frame_tables.h"
#include "quivera/ui/parameters_dialog.h"
#include "quivera/view/headless_export.h"
#include "tests/gui/quivera_run.h"
#include "tests/support/surface_diff.h"
#include "tests/support/temp_dir.h"

namespace {

using quivera::ParameterEdit;
using Dialog = CQuivera_ParametersDialog;

// Stands in for the user in front of the Parameters dialog: act runs inside its modal
// loop and must close it (a dialog left open is closed and the test fails).
class DialogDriver : public wxModalDialogHook {
public:
    explicit DialogDriver(std::function<void(Dialog&)> act) : act_(std::move(act)) { Register(); }
    ~DialogDriver() override { Unregister(); }

    int Enter(wxDialog* dialog) override {
        if (auto* parameters = dynamic_cast<Dialog*>(dialog)) {
            ++opened;
            wxTheApp->CallAfter([this, parameters] {
                act_(*parameters);
                if (parameters->IsModal()) {
                    ADD_FAILURE() << "the dialog is still open";
                    parameters->EndModal(wxID_ABORT);
                }
            });
        }
        return wxID_NONE;  // shown as usual
    }
    void Exit(wxDialog*) override {}

    int opened = 0;

private:
    std::function<void(Dialog&)> act_;
};

// Keeps every message box's text and caption instead of showing it.
class Messages {
public:
    Messages() {
        previous_ = app::setMessageHook([this](const app::MessageRequest& m) {
            texts.push_back(m.text.utf8_string());
            captions.push_back(m.caption.utf8_string());
            return wxOK;
        });
    }
    ~Messages() { app::setMessageHook(previous_); }
    std::vector<std::string> texts;
    std::vector<std::string> captions;

private:
    app::MessageHook previous_;
};

void type(Dialog& d, ParameterEdit e, const char* text) {
    d.edit(e).SetValue(wxString::FromUTF8(text));  // as typing does, it tells the dialog
}

void press(Dialog& d, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(&d);
    d.ProcessWindowEvent(click);
}

void pressEscape(Dialog& d) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&d);
    d.ProcessWindowEvent(key);
}

void spin(Dialog& d, int spinnerId, wxEventType direction) {
    wxSpinButton& spinner = d.spinner(spinnerId);
    wxSpinEvent event(direction, spinnerId);
    event.SetEventObject(&spinner);
    spinner.ProcessWindowEvent(event);
}

void setPreview(Dialog& d, bool on) {
    d.previewBox().SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, Dialog::kIdPreview);
    click.SetInt(on ? 1 : 0);
    click.SetEventObject(&d.previewBox());
    d.previewBox().ProcessWindowEvent(click);
}

std::string textOf(Dialog& d, ParameterEdit e) {
    return d.edit(e).GetValue().utf8_string();
}

class QuiveraDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.initialised());
        run_.settle();
    }
    // The previews leave unsaved changes; closing the window must not stop to ask.
    void TearDown() override {
        if (run_.initialised()) run_.doc().Modify(false);
    }
    // Opens the dialog with command 32771 and lets act work in it.
    void withDialog(std::function<void(Dialog&)> act) {
        DialogDriver driver(std::move(act));
        run_.command(quivera::kIdParameters);
        EXPECT_EQ(driver.opened, 1);
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    QuiveraRun run_;
    Messages messages_;
};

TEST_F(QuiveraDialogTest, OpensShowingTheFieldWithPreviewTicked) {
    withDialog([&](Dialog& d) {
        EXPECT_EQ(d.GetTitle(), "Parameters");
        EXPECT_EQ(textOf(d, ParameterEdit::XFunction), quivera::kDefaultXFormula);
        EXPECT_EQ(textOf(d, ParameterEdit::XMax), "1.000");
        EXPECT_EQ(textOf(d, ParameterEdit::YSteps), "20");
        EXPECT_EQ(textOf(d, ParameterEdit::XSteps), "30");
        EXPECT_EQ(textOf(d, ParameterEdit::C0), "0.75");
        EXPECT_EQ(textOf(d, ParameterEdit::LegendWidth), "5");
        EXPECT_EQ(d.c0Trackbar().GetValue(), 10);
        EXPECT_EQ(d.c0Trackbar().GetMax(), 100);
        EXPECT_TRUE(d.previewBox().IsChecked());
        EXPECT_FALSE(d.xEdited());
        pressEscape(d);
    });
}

// sin( is ignored, sin(x) applied at once, and the view repaints before the edit's
// handler returns.
TEST_F(QuiveraDialogTest, ATypedFormulaIsPreviewedOnceItRuns) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XFunction, "sin(");
        EXPECT_TRUE(d.xEdited());
        EXPECT_EQ(run_.field().xFormula, quivera::kDefaultXFormula);
        run_.state().needsRender = true;
        type(d, ParameterEdit::XFunction, "sin(x)");
        EXPECT_EQ(run_.field().xFormula, "sin(x)");
        EXPECT_FALSE(run_.state().needsRender) << "not repainted at once";
        pressEscape(d);
    });
    EXPECT_EQ(run_.field().xFormula, "sin(x)") << "Esc undid the preview";
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(QuiveraDialogTest, ARefusedDomainIsIgnoredThenReportedByOK) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XMin, "5");
        EXPECT_EQ(run_.field().xMin, 0.0f);
        press(d, wxID_OK);
        EXPECT_TRUE(d.IsModal()) << "OK closed the dialog despite a bad value";
        pressEscape(d);
    });
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"bad value for a and b"});
    EXPECT_EQ(messages_.captions, std::vector<std::string>{""});
}

// OK's checks in their order, each case in a dialog of its own; a refused OK leaves
// the field as it was, even an X function that would translate.
TEST_F(QuiveraDialogTest, OKReportsTheFirstBadValue) {
    const struct {
        std::vector<std::pair<ParameterEdit, const char*>> typed;
        const char* message;
    } cases[] = {
        {{{ParameterEdit::YMax, "-1"}, {ParameterEdit::YSteps, "0"}}, "bad value for c and d"},
        {{{ParameterEdit::YSteps, "abc"}, {ParameterEdit::XSteps, "0"}}, "bad value for N"},
        {{{ParameterEdit::XSteps, "0"}}, "bad value for M"},
        {{{ParameterEdit::C0, "0.2"}}, "bad value for C0"},
        {{{ParameterEdit::ArrowDy, "2"}}, "bad value for dx"},
        {{{ParameterEdit::LegendWidth, "150"}}, "bad value for probability"},
        {{{ParameterEdit::LevelCount, "100"}}, "bad value for n"},
        {{{ParameterEdit::XFunction, "x"}, {ParameterEdit::YFunction, "sin("}},
         "bad function for Y\n\n'(' is never closed at character 4\n  sin(\n     ^"},
    };
    for (const auto& c : cases) {
        messages_.texts.clear();
        withDialog([&](Dialog& d) {
            setPreview(d, false);
            for (const auto& [edit, text] : c.typed) type(d, edit, text);
            press(d, wxID_OK);
            EXPECT_TRUE(d.IsModal()) << c.message;
            pressEscape(d);
        });
        EXPECT_EQ(messages_.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(run_.field().xFormula, quivera::kDefaultXFormula) << c.message;
        EXPECT_EQ(run_.field().ySteps, 20) << c.message;
    }
}

// A refused formula: the status line says why and where as it is typed, the box of OK
// says it below its first line, and the edit then holds the characters at fault.
TEST_F(QuiveraDialogTest, ARefusedFormulaIsExplainedAndSelected) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XFunction, "x + qq");
        EXPECT_EQ(d.statusLine(), "bad function for X: unknown name 'qq' at character 5");
        EXPECT_EQ(run_.field().xFormula, quivera::kDefaultXFormula) << "the preview kept the field";
        press(d, wxID_OK);
        long from = 0;
        long to = 0;
        d.edit(ParameterEdit::XFunction).GetSelection(&from, &to);
        EXPECT_EQ(from, 4);
        EXPECT_EQ(to, 6);
        type(d, ParameterEdit::XFunction, "(x^2-y^2)/(x^2+y^2)^2");
        EXPECT_EQ(d.statusLine(),
                  "character 20: 'a/b^c' reads as '(a/b)^c' here: write 'a/(b^c)' for a power "
                  "below the line");
        EXPECT_EQ(run_.field().xFormula, "(x^2-y^2)/(x^2+y^2)^2") << "a warning, not a refusal";
        type(d, ParameterEdit::XFunction, "x*y");
        EXPECT_EQ(d.statusLine(), "");
        pressEscape(d);
    });
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"bad function for X\n\nunknown name 'qq' "
                                                        "at character 5\n  x + qq\n      ^^"});
}

// The name alone is selected, counted in characters (the Unicode minus is one), and the
// status line gives the hint.
TEST_F(QuiveraDialogTest, TheUnknownNameAloneIsSelected) {
    const struct {
        const char* text;
        long from;
        long to;
        const char* status;
    } cases[] = {
        {"pi*x", 0, 2,
         "bad function for X: unknown name 'pi' at character 1: there are no named constants: "
         "write 3.14159265 for pi"},
        {"x+qq*y", 2, 4, "bad function for X: unknown name 'qq' at character 3"},
        {"x*\u2212y", 2, 3,
         "bad function for X: unknown name '\u2212' at character 3: this is not the minus sign "
         "of a formula: type '-'"},
    };
    for (const auto& c : cases) {
        messages_.texts.clear();
        withDialog([&](Dialog& d) {
            type(d, ParameterEdit::XFunction, c.text);
            EXPECT_EQ(d.statusLine().utf8_string(), c.status);
            press(d, wxID_OK);
            long from = 0;
            long to = 0;
            d.edit(ParameterEdit::XFunction).GetSelection(&from, &to);
            EXPECT_EQ(from, c.from) << c.text;
            EXPECT_EQ(to, c.to) << c.text;
            pressEscape(d);
        });
        EXPECT_EQ(messages_.texts.size(), 1u);
    }
}

// A number the dialog does not read whole says what it is read as, under the edits; the
// documented reading stays.
TEST_F(QuiveraDialogTest, ANumberNotReadWholeIsShownUnderTheEdits) {
    withDialog([&](Dialog& d) {
        EXPECT_EQ(d.statusLine(), "");
        type(d, ParameterEdit::Probability, "0,5");
        EXPECT_EQ(d.statusLine(), "'0,5' is read as 0: use a point for decimals");
        EXPECT_EQ(run_.field().probability, 0.0f) << "read as before";
        type(d, ParameterEdit::C0, "2");
        EXPECT_EQ(d.statusLine(), "Probability: '0,5' is read as 0: use a point for decimals")
            << "still in sight";
        type(d, ParameterEdit::Probability, "0.5");
        EXPECT_EQ(d.statusLine(), "");
        pressEscape(d);
    });
}

// Edit > Undo and Redo take back and bring again what one dialog session left: an OK,
// or previews left in place by Esc.
TEST_F(QuiveraDialogTest, EditUndoAndRedoStepThroughDialogSessions) {
    wxMenuBar& menus = *run_.frame().GetMenuBar();
    run_.frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(menus.IsEnabled(wxID_UNDO));
    EXPECT_FALSE(menus.IsEnabled(wxID_REDO));
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XFunction, "x*y");
        press(d, wxID_OK);
    });
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::C0, "2");
        pressEscape(d);
    });
    EXPECT_EQ(run_.field().c0, 2.0f);
    run_.frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(menus.IsEnabled(wxID_UNDO));
    run_.command(wxID_UNDO);
    EXPECT_EQ(run_.field().c0, 0.75f);
    EXPECT_EQ(run_.field().xFormula, "x*y");
    run_.command(wxID_UNDO);
    EXPECT_EQ(run_.field().xFormula, quivera::kDefaultXFormula);
    run_.frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(menus.IsEnabled(wxID_UNDO));
    EXPECT_TRUE(menus.IsEnabled(wxID_REDO));
    EXPECT_EQ(run_.frame().GetTitle(), "Untitled - Quivera") << "back where it started";
    run_.command(wxID_REDO);
    EXPECT_EQ(run_.field().xFormula, "x*y");
    EXPECT_EQ(run_.frame().GetTitle(), "Untitled* - Quivera");
    run_.command(wxID_UNDO);  // unmodified again: New asks nothing
    run_.command(wxID_NEW);
    run_.frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(menus.IsEnabled(wxID_UNDO));
    EXPECT_FALSE(menus.IsEnabled(wxID_REDO));
}

// Undo and Redo repaint the window at once: what it shows is the export of the field it
// went back or forth to, not the field it left, and not two fields patched together.
TEST_F(QuiveraDialogTest, UndoAndRedoRepaintTheWindowWithTheirField) {
    app::SurfaceCanvas& canvas = *run_.view().canvas();
    TempDir exports;
    int written = 0;
    // The window as the screen shows it, and the export of the field at the same size.
    const auto shownAndExported = [&] {
        run_.settle();
        waitForEvents();
        const gdi::Surface screen = screenOf(canvas);
        const std::string path = exports.file("field" + std::to_string(++written) + ".png");
        EXPECT_EQ(quivera::writePictureFile(run_.viewObject(), path), "");
        gdi::Surface exported;
        EXPECT_TRUE(gdi::readPng(path, exported).ok);
        EXPECT_EQ(exported.width(), screen.width());
        EXPECT_EQ(exported.height(), screen.height());
        EXPECT_EQ(differingPixels(screen, exported), 0) << "after step " << written;
        return exported;
    };
    const gdi::Surface first = shownAndExported();
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XFunction, "x");
        type(d, ParameterEdit::YFunction, "-y");
        press(d, wxID_OK);
    });
    const gdi::Surface saddle = shownAndExported();
    EXPECT_GT(differingPixels(first, saddle), 0) << "the saddle is another picture";
    run_.command(wxID_UNDO);
    EXPECT_EQ(run_.field().xFormula, quivera::kDefaultXFormula);
    EXPECT_EQ(differingPixels(shownAndExported(), first), 0);
    run_.command(wxID_REDO);
    EXPECT_EQ(run_.field().xFormula, "x");
    EXPECT_EQ(differingPixels(shownAndExported(), saddle), 0);
}

// With a bad value in an edit, ticking "Enable preview" reports it at once.
TEST_F(QuiveraDialogTest, TickingPreviewChecksEverythingAtOnce) {
    withDialog([&](Dialog& d) {
        setPreview(d, false);
        type(d, ParameterEdit::YSteps, "0");
        EXPECT_TRUE(messages_.texts.empty());
        setPreview(d, true);
        EXPECT_EQ(messages_.texts, std::vector<std::string>{"bad value for N"});
        pressEscape(d);
    });
}

// A legend width of 12.5 previews as 12.5 % and is applied by OK as 12 %.
TEST_F(QuiveraDialogTest, OKReadsTheLegendWidthAsAnInteger) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::LegendWidth, "12.5");
        EXPECT_EQ(run_.field().legendFraction, 0.125f);
        press(d, wxID_OK);
    });
    EXPECT_EQ(run_.field().legendFraction, 0.12f);
}

// Values the documented formats would change (a domain of 0.0001 to 0.0002 shown as
// "0.000", a legend width of 12.5 %) come back unchanged through OK without an edit.
TEST_F(QuiveraDialogTest, OKWithoutAnEditKeepsTinyAndOddValues) {
    quivera::VectorField& field = run_.field();
    field.xMin = 0.0001f;
    field.xMax = 0.0002f;
    field.probability = 0.005f;
    field.legendFraction = quivera::legendFractionOf(12.5);
    withDialog([&](Dialog& d) {
        EXPECT_EQ(textOf(d, ParameterEdit::XMin), "1e-04");
        EXPECT_EQ(textOf(d, ParameterEdit::Probability), "0.005");
        EXPECT_EQ(textOf(d, ParameterEdit::LegendWidth), "12.5");
        press(d, wxID_OK);
    });
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(field.xMin, 0.0001f);
    EXPECT_EQ(field.xMax, 0.0002f);
    EXPECT_EQ(field.probability, 0.005f);
    EXPECT_EQ(field.legendFraction, quivera::legendFractionOf(12.5));
}

TEST_F(QuiveraDialogTest, SpinnersStepTheirEditsWithinTheirLimits) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::YSteps, "1");
        spin(d, Dialog::kIdGridNSpinner, wxEVT_SPIN_DOWN);
        EXPECT_EQ(textOf(d, ParameterEdit::YSteps), "1");
        spin(d, Dialog::kIdGridNSpinner, wxEVT_SPIN_UP);
        EXPECT_EQ(textOf(d, ParameterEdit::YSteps), "2");
        EXPECT_EQ(run_.field().ySteps, 2) << "the step is previewed like typed text";
        spin(d, Dialog::kIdGridMSpinner, wxEVT_SPIN_UP);
        EXPECT_EQ(textOf(d, ParameterEdit::XSteps), "31");

        type(d, ParameterEdit::LevelCount, "99");
        spin(d, Dialog::kIdLevelSpinner, wxEVT_SPIN_UP);
        EXPECT_EQ(textOf(d, ParameterEdit::LevelCount), "99");
        type(d, ParameterEdit::LevelCount, "0");
        spin(d, Dialog::kIdLevelSpinner, wxEVT_SPIN_DOWN);
        EXPECT_EQ(textOf(d, ParameterEdit::LevelCount), "0");
        EXPECT_EQ(run_.field().levelCount, 0);

        // The arrow keys in the edit step it too.
        wxKeyEvent up(wxEVT_KEY_DOWN);
        up.m_keyCode = WXK_UP;
        d.edit(ParameterEdit::LevelCount).ProcessWindowEvent(up);
        EXPECT_EQ(textOf(d, ParameterEdit::LevelCount), "1");
        pressEscape(d);
    });
}

TEST_F(QuiveraDialogTest, TheTrackbarWritesC0) {
    withDialog([&](Dialog& d) {
        d.c0Trackbar().SetValue(40);
        wxCommandEvent moved(wxEVT_SLIDER, Dialog::kIdC0Trackbar);
        moved.SetInt(40);
        moved.SetEventObject(&d.c0Trackbar());
        d.c0Trackbar().ProcessWindowEvent(moved);
        EXPECT_EQ(textOf(d, ParameterEdit::C0), "1.50");
        EXPECT_EQ(run_.field().c0, 1.5f);
        pressEscape(d);
    });
}

template <class T>
bool sameGrid(const quivera::GridArray<T>& a, const quivera::GridArray<T>& b) {
    return a.rows() == b.rows() && a.columns() == b.columns() && !a.empty() &&
           std::memcmp(a[0], b[0],
                       sizeof(T) * static_cast<std::size_t>(a.rows()) *
                           static_cast<std::size_t>(a.columns())) == 0;
}

// A big grid typed with preview on is sampled away from the window: the small steps on
// the way are previewed at once, the big ones wait for the typing to pause; while the
// field is sampled the event loop keeps turning (a call posted meanwhile runs, the timer
// shows the progress in the status bar), and the field it leaves equals the preview at
// once of the same values.
TEST_F(QuiveraDialogTest, ABigGridIsSampledWhileTheWindowGoesOn) {
    int turnsWhileSampling = 0;
    std::vector<std::string> statusTexts;
    withDialog([&](Dialog& d) {
        for (const char* text : {"3", "30", "300", "3000"}) type(d, ParameterEdit::XSteps, text);
        for (const char* text : {"3", "30", "300", "3000"}) type(d, ParameterEdit::YSteps, text);
        EXPECT_TRUE(d.previewBusy());
        EXPECT_EQ(run_.field().xSteps, 300) << "the last small grid is previewed at once";
        EXPECT_EQ(run_.field().ySteps, 20) << "a big grid sampled while typing";
        while (d.previewBusy()) {
            auto ran = std::make_shared<bool>(false);
            wxTheApp->CallAfter([ran] { *ran = true; });
            const bool samplingBefore = d.previewProgress().has_value();
            pumpEvents();
            if (*ran && samplingBefore && d.previewProgress().has_value()) ++turnsWhileSampling;
            const std::string status = run_.frame().GetStatusBar()->GetStatusText(0).utf8_string();
            if (statusTexts.empty() || statusTexts.back() != status) statusTexts.push_back(status);
        }
        pressEscape(d);
    });
    EXPECT_GT(turnsWhileSampling, 0) << "the event loop stood still while sampling";
    const auto progress = std::find_if(statusTexts.begin(), statusTexts.end(), [](auto& text) {
        return text.rfind("Sampling 3001 x 3001 points: ", 0) == 0;
    });
    EXPECT_NE(progress, statusTexts.end()) << "no progress shown";
    ASSERT_FALSE(statusTexts.empty());
    EXPECT_EQ(statusTexts.back(), quivera::kIdlePrompt) << "the progress stayed";

    quivera::RandomSource random;
    quivera::QuiveraDocument atOnce(nullptr, random);
    atOnce.previewParameter(ParameterEdit::XSteps, "3000");
    atOnce.previewParameter(ParameterEdit::YSteps, "3000");
    const quivera::VectorField& expected = atOnce.field();
    const quivera::VectorField& field = run_.field();
    EXPECT_EQ(field.xSteps, 3000);
    EXPECT_EQ(field.ySteps, 3000);
    EXPECT_TRUE(sameGrid(field.vectors, expected.vectors));
    EXPECT_TRUE(sameGrid(field.magnitudes, expected.magnitudes));
    EXPECT_TRUE(sameGrid(field.angles, expected.angles));
    EXPECT_TRUE(sameGrid(field.visible, expected.visible));
    EXPECT_EQ(field.levels, expected.levels);
    EXPECT_EQ(field.minMagnitude, expected.minMagnitude);
    EXPECT_EQ(field.maxMagnitude, expected.maxMagnitude);
    EXPECT_TRUE(run_.doc().IsModified());
    EXPECT_TRUE(messages_.texts.empty());
}

// OK does not wait for the pause: it finds the field as a preview at once would have
// left it, and applies the rest as before.
TEST_F(QuiveraDialogTest, OKRightAfterABigGridAppliesIt) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::XSteps, "2500");
        type(d, ParameterEdit::YSteps, "1500");
        type(d, ParameterEdit::C0, "2");
        EXPECT_TRUE(d.previewBusy());
        press(d, wxID_OK);
        EXPECT_FALSE(d.IsModal());
        EXPECT_FALSE(d.previewBusy());
    });
    EXPECT_EQ(run_.field().xSteps, 2500);
    EXPECT_EQ(run_.field().ySteps, 1500);
    EXPECT_EQ(run_.field().c0, 2.0f);
    EXPECT_EQ(run_.field().vectors.rows(), 1501);
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run_.frame().GetStatusBar()->GetStatusText(0), quivera::kIdlePrompt);
}

// A typed C0 moves the trackbar to its position, clamped to the trackbar's range, and
// leaves the typed text as it is.
TEST_F(QuiveraDialogTest, TheTrackbarFollowsATypedC0) {
    withDialog([&](Dialog& d) {
        const struct {
            const char* typed;
            int position;
        } cases[] = {{"2", 60}, {"1.55", 41}, {"0.5", 0}, {"9", 100}, {"0.1", 0}, {"3", 100}};
        for (const auto& c : cases) {
            type(d, ParameterEdit::C0, c.typed);
            EXPECT_EQ(d.c0Trackbar().GetValue(), c.position) << c.typed;
            EXPECT_EQ(textOf(d, ParameterEdit::C0), c.typed) << "the trackbar wrote back";
        }
        EXPECT_EQ(run_.field().c0, 3.0f);
        type(d, ParameterEdit::C0, "");
        EXPECT_EQ(d.c0Trackbar().GetValue(), 100) << "an empty edit moved the trackbar";
        // The trackbar's own text at 42, "1.55", keeps it at 42 although a typed 1.55
        // stands at 41.
        d.c0Trackbar().SetValue(42);
        wxCommandEvent moved(wxEVT_SLIDER, Dialog::kIdC0Trackbar);
        moved.SetInt(42);
        moved.SetEventObject(&d.c0Trackbar());
        d.c0Trackbar().ProcessWindowEvent(moved);
        EXPECT_EQ(textOf(d, ParameterEdit::C0), "1.55");
        EXPECT_EQ(d.c0Trackbar().GetValue(), 42);
        pressEscape(d);
    });
}

// Esc and the close box cancel: the preview's changes stay, "Enable preview" is not
// remembered.
TEST_F(QuiveraDialogTest, EscAndTheCloseBoxKeepThePreviewedField) {
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::C0, "2");
        setPreview(d, false);
        pressEscape(d);
    });
    EXPECT_EQ(run_.field().c0, 2.0f);
    EXPECT_TRUE(run_.state().previewEnabled);
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::ArrowDx, "0.5");
        d.Close();
    });
    EXPECT_EQ(run_.field().arrowDx, 0.5f);
}

// A preview left in place is a change of the document: the title marks it.
TEST_F(QuiveraDialogTest, APreviewLeftInPlaceMarksTheDocumentModified) {
    EXPECT_EQ(run_.frame().GetTitle(), "Untitled - Quivera");
    withDialog([&](Dialog& d) {
        type(d, ParameterEdit::C0, "2");
        pressEscape(d);
    });
    EXPECT_TRUE(run_.doc().IsModified());
    EXPECT_EQ(run_.frame().GetTitle(), "Untitled* - Quivera");
}

// OK at once changes nothing and samples nothing, but repaints; "Enable preview" is
// remembered for the next time.
TEST_F(QuiveraDialogTest, OKAtOnceChangesNothing) {
    const std::vector<float> levels = run_.field().levels;
    // Every evaluation of a sampling overwrites the sample point.
    run_.field().samplePoint = {-7.0f, -7.0f};
    withDialog([&](Dialog& d) {
        setPreview(d, false);
        run_.state().needsRender = false;
        press(d, wxID_OK);
        EXPECT_FALSE(d.IsModal());
    });
    EXPECT_FALSE(run_.state().needsRender) << "OK did not repaint";
    EXPECT_EQ(run_.field().levels, levels);
    EXPECT_EQ(run_.field().samplePoint[0], -7.0f) << "OK sampled the field again";
    EXPECT_FALSE(run_.state().previewEnabled);
    EXPECT_FALSE(run_.doc().IsModified()) << "nothing changed";
    withDialog([&](Dialog& d) {
        EXPECT_FALSE(d.previewBox().IsChecked());
        pressEscape(d);
    });
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace

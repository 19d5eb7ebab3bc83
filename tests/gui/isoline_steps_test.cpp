// Isoline's window with a model run: a dropped NetCDF series opens at its first step with
// the date in the title; View > Next step and the toolbar's step control move through the
// steps keeping the zoom window; View > Fixed range reads every step while the window is
// idle; nothing marks the document modified.
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <string>

#include "isoline/ui/frame_tables.h"
#include "platform/app/levels_dialog.h"
#include "tests/gui/isoline_run.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"

namespace {

// Each test builds a tiny 6 x 4 grid in memory, writes it as NetCDF to a temporary directory and
// drops that file on the canvas of a running window. Commands and hand-made events then drive the
// window, and the checks read the title, status bar, document, zoom history and map panel. The
// config directory has to be redirected before the run is created, and the run settled after a
// drop before anything is read back. MessageCatcher collects message texts, so an empty list means
// that nothing was reported.
TEST(IsolineSteps, StepsMoveThroughTheRunKeepingTheZoom) {
    TempDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    TempDir files;
    MessageCatcher messages;
    TestNetcdf fixture;
    fixture.columns = 6;
    fixture.rows = 4;
    fixture.times = {0, 1, 2};
    fixture.timeUnits = "days since 2001-02-27";
    // Every month has 30 days in this calendar, so two days after 2001-02-27 is 2001-02-29; a
    // standard calendar would give 2001-03-01.
    fixture.calendar = "360_day";
    TestVariable t2m;
    t2m.name = "t2m";
    t2m.units = "K";
    // Step t spans 270 + 5t to 293 + 5t, so all three together span 270 to 303, a range that no
    // single step has.
    for (int t = 0; t < 3; ++t)
        for (int n = 0; n < 24; ++n) t2m.values.push_back(270 + n + 5 * t);
    fixture.variables = {t2m};
    const std::string path = files.file("t2m.nc");
    writeTestNetcdf(path, fixture);

    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {path}));
    run.settle();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "t2m.nc (2001-02-27) - Isoline");
    run.command(isoline::windowIdOf(isoline::CommandZoomIn));
    const int zoomedAt = run.state().historyPos;
    run.command(isoline::windowIdOf(isoline::CommandNextStep));
    // Bands count from 1, so the second step is band 2.
    EXPECT_EQ(run.doc().core().source().band, 2);
    EXPECT_EQ(run.frame().GetTitle(), "t2m.nc (2001-02-28) - Isoline");
    EXPECT_EQ(run.state().historyPos, zoomedAt) << "the zoom window stays";
    ASSERT_NE(run.view().stepControl(), nullptr);
    EXPECT_EQ(run.view().stepControl()->GetValue(), 2);

    // The event carries position 3 itself, while the control was last seen at 2.
    wxSpinEvent spun(wxEVT_SPINCTRL, run.view().stepControl()->GetId());
    spun.SetPosition(3);
    spun.SetEventObject(run.view().stepControl());
    run.view().stepControl()->GetEventHandler()->ProcessEvent(spun);
    run.settle();
    EXPECT_EQ(run.frame().GetTitle(), "t2m.nc (2001-02-29) - Isoline") << "a 360-day calendar";

    run.command(isoline::windowIdOf(isoline::CommandFixedRange));
    // The scan advances as the window settles; the bound of 20 rounds turns a scan that never ends
    // into a failed check instead of a hang.
    for (int n = 0; n < 20 && run.viewObject().scanningRange(); ++n) run.settle();
    EXPECT_FALSE(run.viewObject().scanningRange());
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0),
              "Range of all steps: 270.000 to 303.000");
    EXPECT_FALSE(run.doc().IsModified());
    EXPECT_TRUE(messages.texts.empty());
}

// View > Levels...: the window's row takes the dialog's rule to the raster, the zoom window
// kept; a rule without a level is refused in a message with the picture kept.
TEST(IsolineSteps, TheLevelsRowSetsTheRastersLevels) {
    TempDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    TempDir files;
    MessageCatcher messages;
    TestNetcdf fixture;
    fixture.columns = 6;
    fixture.rows = 4;
    fixture.times = {0};
    fixture.timeUnits = "days since 2001-02-27";
    TestVariable t2m;
    t2m.name = "t2m";
    t2m.units = "K";
    for (int n = 0; n < 24; ++n) t2m.values.push_back(270 + n);
    fixture.variables = {t2m};
    const std::string path = files.file("t2m.nc");
    writeTestNetcdf(path, fixture);

    IsolineRun run;
    ASSERT_TRUE(run.initialised());
    wxMenuBar* bar = run.frame().GetMenuBar();
    run.settle();
    EXPECT_FALSE(bar->IsEnabled(isoline::kIdLevels));
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {path}));
    run.settle();
    EXPECT_TRUE(bar->IsEnabled(isoline::kIdLevels));
    run.command(isoline::windowIdOf(isoline::CommandZoomIn));
    const int zoomedAt = run.state().historyPos;

    raster::LevelSettings chosen;
    chosen.rule.list = {275, 280, 285};
    chosen.rule.indexEvery = 2;
    // The hook answers in place of the dialog. It captures chosen by reference, so a later change
    // to chosen reaches the next command without setting the hook again, and the hook must not
    // outlive that local.
    const app::LevelsHook previous = app::setLevelsHook(
        [&](const raster::LevelSettings&) { return std::optional<raster::LevelSettings>(chosen); });
    run.command(isoline::kIdLevels);
    const auto levels = run.viewObject().mapPanel()->getLevels();
    EXPECT_EQ(std::vector<float>(levels.begin(), levels.end()),
              (std::vector<float>{275, 280, 285}));
    // With every second level an index level, position 2 (285) is one and position 1 (280) is not.
    EXPECT_TRUE(run.viewObject().mapPanel()->isIndexLevel(2));
    EXPECT_FALSE(run.viewObject().mapPanel()->isIndexLevel(1));
    EXPECT_EQ(run.state().historyPos, zoomedAt) << "the zoom window stays";
    EXPECT_TRUE(messages.texts.empty());

    // The values run from 270 to 270 + 23 = 293, so a lone level at 1000 leaves nothing to draw.
    chosen.rule.list = {1000};
    run.command(isoline::kIdLevels);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("no level of --levels-list lies in 270 to 293"),
              std::string::npos)
        << messages.texts[0];
    const auto kept = run.viewObject().mapPanel()->getLevels();
    EXPECT_EQ(std::vector<float>(kept.begin(), kept.end()), (std::vector<float>{275, 280, 285}));
    app::setLevelsHook(previous);
}

}  // namespace

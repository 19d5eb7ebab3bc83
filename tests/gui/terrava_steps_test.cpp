// Terrava's window with a model run: a dropped NetCDF series opens at its first step with
// the date in the title; View > Next step and Previous step, and the toolbar's step
// control, move through the steps keeping the switches and the user isolines, the title and
// the control following; View > Fixed range reads every step while the window is idle and
// then keeps one range; nothing marks the document modified. A file of several variables
// asks which one to show.
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <string>

#include "platform/app/levels_dialog.h"
#include "platform/app/variable_choice.h"
#include "terrava/ui/frame_tables.h"
#include "tests/gui/terrava_run.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_netcdf.h"

namespace {

std::string writeSeries(const TempDir& folder) {
    TestNetcdf fixture;
    fixture.columns = 6;
    fixture.rows = 4;
    fixture.times = {0, 6, 12};
    fixture.timeUnits = "hours since 2024-09-12 00:00:00";
    TestVariable sst;
    sst.type = GDT_Int16;
    sst.scale = 0.01;
    sst.units = "degC";
    for (int t = 0; t < 3; ++t)
        for (int n = 0; n < 24; ++n) sst.values.push_back(2000 + 30 * n + 100 * t);
    fixture.variables = {sst};
    const std::string path = folder.file("sst.nc");
    writeTestNetcdf(path, fixture);
    return path;
}

class TerravaStepsTest : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1); }
    TempDir settings_;
    TempDir files_;
    MessageCatcher messages_;
};

TEST_F(TerravaStepsTest, StepsMoveThroughTheRunKeepingTheViewAndFixedRangeKeepsOneRange) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    const std::string series = writeSeries(files_);
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {series}));
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(run.frame().GetTitle(), "sst.nc (2024-09-12) - Terrava");
    ASSERT_NE(run.view().stepControl(), nullptr);
    EXPECT_TRUE(run.view().stepControl()->IsEnabled());
    EXPECT_EQ(run.view().stepControl()->GetMax(), 3);

    run.command(terrava::kIdHachures);
    run.state().userLevels.push_back(21.0);
    run.command(terrava::kIdNextStep);
    EXPECT_EQ(run.doc().core().source.band, 2);
    EXPECT_EQ(run.frame().GetTitle(), "sst.nc (2024-09-12 06:00) - Terrava");
    EXPECT_EQ(run.view().stepControl()->GetValue(), 2);
    EXPECT_EQ(run.view().stepLabel()->GetLabel(), "2024-09-12 06:00");
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), "Step 2 of 3: 2024-09-12 06:00");
    EXPECT_TRUE(run.state().showHachures);
    EXPECT_EQ(run.state().userLevels, std::vector<double>{21.0});
    EXPECT_FALSE(run.doc().IsModified());
    EXPECT_EQ(run.doc().grid().minValue, 21.0) << "the step's own range";

    // The toolbar's control, as the user turns it.
    wxSpinEvent spun(wxEVT_SPINCTRL, run.view().stepControl()->GetId());
    spun.SetPosition(3);
    spun.SetEventObject(run.view().stepControl());
    run.view().stepControl()->GetEventHandler()->ProcessEvent(spun);
    run.settle();
    EXPECT_EQ(run.doc().core().source.band, 3);
    EXPECT_EQ(run.frame().GetTitle(), "sst.nc (2024-09-12 12:00) - Terrava");

    run.command(terrava::kIdFixedRange);
    for (int n = 0; n < 20 && run.view().view().scanningRange(); ++n) run.settle();
    EXPECT_FALSE(run.view().view().scanningRange());
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0),
              "Range of all steps: 20.0000 to 28.9000");
    EXPECT_EQ(run.doc().grid().minValue, 20.0);
    run.command(terrava::kIdPreviousStep);
    EXPECT_EQ(run.doc().core().source.band, 2);
    EXPECT_EQ(run.doc().grid().minValue, 20.0) << "one range for every step";
    EXPECT_DOUBLE_EQ(run.doc().grid().maxValue, 28.9);
    EXPECT_EQ(run.state().userLevels, std::vector<double>{21.0});
    EXPECT_FALSE(run.doc().IsModified());
    EXPECT_TRUE(messages_.texts.empty());
}

// View > Levels...: the dialog shows the raster's level rule and reads what the user types,
// a wrong field named in a message with the dialog kept open; the window's row takes the
// chosen rule to the raster, and a rule without a level is refused with the picture kept.
TEST_F(TerravaStepsTest, TheLevelsDialogSetsTheRastersLevels) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    wxMenuBar* bar = run.frame().GetMenuBar();
    run.settle();
    EXPECT_FALSE(bar->IsEnabled(terrava::kIdLevels)) << "the built-in sample has its own levels";
    ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {writeSeries(files_)}));
    run.settle();
    EXPECT_TRUE(bar->IsEnabled(terrava::kIdLevels));
    EXPECT_EQ(bar->GetLabel(terrava::kIdLevels), "&Levels...");

    {
        app::LevelsDialog dialog(&run.frame(), run.doc().core().levelSettings());
        EXPECT_EQ(dialog.texts().count, "10");
        EXPECT_EQ(dialog.texts().interval, "");
        EXPECT_EQ(dialog.texts().indexEvery, "5");
        raster::LevelTexts typed = dialog.texts();
        typed.interval = "x";
        dialog.setTexts(typed);
        // OK with a wrong field: the message names it and the dialog stays.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.GetEventHandler()->ProcessEvent(ok);
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0], "Interval: 'x' is not a number above 0");
        messages_.texts.clear();
        typed.interval = "0.5";
        typed.offset = "0.25";
        typed.range = "20,30";
        dialog.setTexts(typed);
        EXPECT_EQ(dialog.accept(), "");
        EXPECT_EQ(dialog.settings().rule.interval, 0.5);
        EXPECT_EQ(dialog.settings().rule.offset, 0.25);
        EXPECT_EQ(dialog.settings().range, (raster::ValueRange{20, 30}));
    }

    // The row: what the dialog answers reaches the raster.
    raster::LevelSettings chosen;
    chosen.rule.interval = 1;
    const app::LevelsHook previous = app::setLevelsHook(
        [&](const raster::LevelSettings&) { return std::optional<raster::LevelSettings>(chosen); });
    run.command(terrava::kIdLevels);
    EXPECT_EQ(run.doc().grid().levels, (std::vector<double>{20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(run.frame().GetStatusBar()->GetStatusText(0), "7 levels");
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_FALSE(run.doc().IsModified());

    chosen.rule.interval = 100;
    chosen.rule.offset = 50;
    run.command(terrava::kIdLevels);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("no level of --interval 100 lies in 20 to 26.9"),
              std::string::npos)
        << messages_.texts[0];
    EXPECT_EQ(run.doc().grid().levels, (std::vector<double>{20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(run.doc().core().levelSettings().rule.interval, 1.0);
    app::setLevelsHook(previous);
}

TEST_F(TerravaStepsTest, AFileOfSeveralVariablesAsksWhichToShow) {
    TerravaRun run;
    ASSERT_TRUE(run.initialised());
    TestNetcdf fixture;
    TestVariable sst;
    sst.values = {1, 2, 3, 4, 5, 6};
    sst.longName = "sea surface temperature";
    TestVariable ice = sst;
    ice.name = "ice";
    ice.values = {6, 7, 8, 9, 10, 11};
    fixture.variables = {sst, ice};
    const std::string nc = files_.file("two.nc");
    writeTestNetcdf(nc, fixture);
    std::vector<std::string> listed;
    for (const int answer : {-1, 1}) {
        listed.clear();
        const app::VariableHook previous = app::setVariableHook(
            [&](const std::string&, const std::vector<raster::RasterVariable>& variables) {
                for (const raster::RasterVariable& v : variables)
                    listed.push_back(app::variableRow(v).ToStdString());
                return answer;
            });
        ASSERT_TRUE(dropFilesOnTarget(*run.view().canvas(), {nc}));
        app::setVariableHook(previous);
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1].substr(0, 7), "ice    ") << listed[1];
        EXPECT_NE(listed[1].find("1 x 2 x 3"), std::string::npos) << listed[1];
        if (answer < 0) {
            EXPECT_FALSE(run.doc().core().source.raster) << "cancelled: nothing changes";
        } else {
            EXPECT_EQ(run.doc().core().source.variable, "ice");
            EXPECT_EQ(run.doc().grid().maxValue, 11);
        }
    }
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace

// End to end: the built terrava program, started as a user would start it,
// opens its window on the X server in $DISPLAY. The window is found through
// the X server itself, not through anything the program reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/gui/x_window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TerravaWindow, TheBuiltProgramOpensItsWindowTitledAfterTheFile) {
    TempDir config;
    RunningProgram program(programPath("terrava"),
                           {std::string(FIELDVIEW_SOURCE_DIR) + "/examples/terrava-sample.dat"},
                           {{"XDG_CONFIG_HOME", config.path().c_str()}});
    ASSERT_TRUE(program.started());

    const auto window = waitForWindow("terrava-sample.dat - Terrava", program);
    ASSERT_TRUE(window) << "no window titled \"terrava-sample.dat - Terrava\" appeared";
    EXPECT_EQ(window->width, 820);
    EXPECT_EQ(window->height, 613);
    EXPECT_TRUE(program.running());
}

TEST(TerravaWindow, WithoutADisplayItSaysSoAndFails) {
    const ProgramResult run = runProgram(programPath("terrava"), {},
                                         {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("terrava: cannot start the window system"), std::string::npos)
        << run.err;
}

}  // namespace

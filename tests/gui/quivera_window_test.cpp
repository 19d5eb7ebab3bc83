// End to end: the built quivera program, started as a user starts it, opens its window on
// the X server in $DISPLAY; the window is found through the X server itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/gui/x_window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kTwoLevels =
    std::string(FIELDVIEW_SOURCE_DIR) + "/examples/quivera-two-levels.txt";
const std::vector<EnvChange> kNoDisplay = {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};

TEST(QuiveraWindow, TheBuiltProgramOpensItsWindowTitledAfterTheFile) {
    TempDir config;
    RunningProgram program(programPath("quivera"), {kTwoLevels},
                           {{"XDG_CONFIG_HOME", config.path().c_str()}});
    ASSERT_TRUE(program.started());
    const std::optional<XWindowFound> window =
        waitForWindow("quivera-two-levels.txt - Quivera", program);
    ASSERT_TRUE(window) << "no window titled \"quivera-two-levels.txt - Quivera\" appeared";
    EXPECT_EQ(window->width, 820);
    EXPECT_EQ(window->height, 720);
    EXPECT_TRUE(program.running());
}

// Without an output it wants the window, and refuses options meant for an export; with
// one it needs no display.
TEST(QuiveraWindow, TheWindowTakesOnlyAFileAndTheExportsNeedNoDisplay) {
    const ProgramResult bare = runProgram(programPath("quivera"), {}, kNoDisplay);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.err.find("quivera: cannot start the window system"), std::string::npos)
        << bare.err;
    const ProgramResult gray =
        runProgram(programPath("quivera"), {"--gray", kTwoLevels}, kNoDisplay);
    EXPECT_EQ(gray.status, 2);
    EXPECT_EQ(gray.err.rfind("quivera: the window takes only FILE", 0), 0u) << gray.err;
    TempDir folder;
    const ProgramResult exported = runProgram(
        programPath("quivera"), {kTwoLevels, "--export", folder.file("field.png")}, kNoDisplay);
    EXPECT_EQ(exported.status, 0) << exported.err;
}

}  // namespace

// End to end: the built isoline program, started as a user starts it, opens its window on the
// X server in $DISPLAY; the window is found through the X server itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/gui/x_window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kSaddle = std::string(FIELDVIEW_SOURCE_DIR) + "/examples/isoline-saddle.txt";
const std::vector<EnvChange> kNoDisplay = {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};

TEST(IsolineWindow, TheBuiltProgramOpensItsWindowTitledAfterTheExample) {
    TempDir config;
    RunningProgram program(programPath("isoline"), {kSaddle},
                           {{"XDG_CONFIG_HOME", config.path().c_str()}});
    ASSERT_TRUE(program.started());
    const std::optional<XWindowFound> window =
        waitForWindow("isoline-saddle.txt - Isoline", program);
    ASSERT_TRUE(window) << "no window titled \"isoline-saddle.txt - Isoline\" appeared";
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 480);
    EXPECT_TRUE(program.running());
}

TEST(IsolineWindow, WithoutOutputsItWantsTheWindowAndRefusesOptionsMeantForAnExport) {
    const ProgramResult bare = runProgram(programPath("isoline"), {}, kNoDisplay);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.err.find("isoline: cannot start the window system"), std::string::npos)
        << bare.err;
    const ProgramResult settings =
        runProgram(programPath("isoline"), {"--black-white", kSaddle}, kNoDisplay);
    EXPECT_EQ(settings.status, 2);
    EXPECT_EQ(settings.err.rfind("isoline: the window takes only FILE", 0), 0u) << settings.err;
}

}  // namespace

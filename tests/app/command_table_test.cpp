#include "platform/app/command_table.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace {

TEST(CommandTable, PromptSplitsIntoStatusTextAndTooltip) {
    EXPECT_EQ(app::statusPromptOf("Grid\nGrid lines"), "Grid");
    EXPECT_EQ(app::tooltipOf("Grid\nGrid lines"), "Grid lines");
    EXPECT_EQ(app::statusPromptOf("\nParameters"), "");
    EXPECT_EQ(app::tooltipOf("\nParameters"), "Parameters");
    EXPECT_EQ(app::statusPromptOf("Only a prompt"), "Only a prompt");
    EXPECT_EQ(app::tooltipOf("Only a prompt"), "");
}

TEST(CommandTable, FindsCommandsById) {
    const app::Command commands[] = {{1, "&One", "", false}, {7, "Seven", "", true}};
    ASSERT_NE(app::findCommand(commands, 7), nullptr);
    EXPECT_TRUE(app::findCommand(commands, 7)->checkable);
    EXPECT_EQ(app::findCommand(commands, 3), nullptr);
}

TEST(CommandTable, ProgramCommandNumbersBecomeValidWxIds) {
    EXPECT_EQ(app::programCommandId(32771), 16387);
    EXPECT_GT(app::programCommandId(32771), wxID_HIGHEST);
    EXPECT_LT(app::programCommandId(40000), 0x7fff);
}

}  // namespace

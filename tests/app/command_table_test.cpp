/*
 * Checks the command table's helper functions on literal input, with no program or window started:
 * splitting a prompt, finding a command by id, turning program command numbers into wx ids, and
 * reading keys out of menu texts. The tests share no state, so their order does not matter.
 */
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
    // The ids are not positions in the table, and only the second command is checkable, so the
    // flag shows that the right entry came back.
    const app::Command commands[] = {{1, "&One", "", false}, {7, "Seven", "", true}};
    ASSERT_NE(app::findCommand(commands, 7), nullptr);
    EXPECT_TRUE(app::findCommand(commands, 7)->checkable);
    EXPECT_EQ(app::findCommand(commands, 3), nullptr);
}

TEST(CommandTable, ProgramCommandNumbersBecomeValidWxIds) {
    // 32771 lies above 0x7fff (32767), so it cannot stay as it is; the result has to fall between
    // wx's own ids and that limit.
    EXPECT_EQ(app::programCommandId(32771), 16387);
    EXPECT_GT(app::programCommandId(32771), wxID_HIGHEST);
    EXPECT_LT(app::programCommandId(40000), 0x7fff);
}

// The keys a menu names after its tab, read as wx reads them, the lone + and - included.
TEST(CommandTable, MenuTextsGiveTheirKeys) {
    const app::Command commands[] = {
        {11, "Black/white\tCtrl+B", "", true}, {12, "Zoom+\tCtrl++", "", false},
        {13, "Zoom-\tCtrl+-", "", false},      {14, "Mesh", "", true},
        {15, "Next\tShift+F6", "", false},     {16, "1 + 1 - 1", "", false},
    };
    // Six commands give four keys: "Mesh" has no tab, and the plus and minus in "1 + 1 - 1" do not
    // count without one.
    const std::vector<app::Accelerator> keys = app::menuTextAccelerators(commands);
    ASSERT_EQ(keys.size(), 4u);
    const app::Accelerator expected[] = {{wxACCEL_CTRL, 'B', 11},
                                         {wxACCEL_CTRL, '+', 12},
                                         {wxACCEL_CTRL, '-', 13},
                                         {wxACCEL_SHIFT, WXK_F6, 15}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].flags, expected[i].flags) << i;
        EXPECT_EQ(keys[i].keyCode, expected[i].keyCode) << i;
        EXPECT_EQ(keys[i].id, expected[i].id) << i;
    }
}

}  // namespace

#include "tests/support/gui/menu_labels.h"

#include <gtest/gtest.h>
#include <wx/accel.h>

#include <algorithm>

std::vector<wxString> menuLabels(const wxMenu& menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    return labels;
}

std::vector<int> toolOrder(const wxToolBar& tools) {
    std::vector<int> order;
    for (size_t i = 0; i < tools.GetToolsCount(); ++i) {
        const wxToolBarToolBase* t = tools.GetToolByPos(static_cast<int>(i));
        order.push_back(t->IsSeparator() ? 0 : t->GetId());
    }
    return order;
}

std::vector<wxString> tableMenuLabels(const app::MenuSpec& menu,
                                      std::span<const app::Command> commands) {
    std::vector<wxString> labels;
    for (int id : menu.ids) {
        const app::Command* c = app::findCommand(commands, id);
        labels.push_back(id == app::kSeparator ? wxString("-")
                         : c                   ? wxString::FromUTF8(c->menuText)
                                               : wxString("?"));
    }
    return labels;
}

void expectMenusFollowTheTable(const wxMenuBar& bar, const app::FrameDescription& frame) {
    ASSERT_EQ(bar.GetMenuCount(), frame.menus.size());
    for (std::size_t i = 0; i < frame.menus.size(); ++i) {
        const app::MenuSpec& spec = frame.menus[i];
        EXPECT_EQ(bar.GetMenuLabel(i), wxString::FromUTF8(spec.title));
        EXPECT_EQ(menuLabels(*bar.GetMenu(i)), tableMenuLabels(spec, frame.commands)) << spec.title;
        for (int id : spec.ids) {
            const app::Command* c = app::findCommand(frame.commands, id);
            // The recent-file list manages its own items.
            if (id == app::kSeparator || c == nullptr || id == app::kRecentFileFirstId) continue;
            const wxMenuItem* item = bar.FindItem(app::menuItemId(*c));
            ASSERT_NE(item, nullptr) << c->menuText;
            EXPECT_EQ(item->IsCheckable(), c->checkable) << c->menuText;
            EXPECT_EQ(item->GetHelp(), app::statusPromptOf(c->prompt)) << c->menuText;
            const wxString text = wxString::FromUTF8(c->menuText);
            wxAcceleratorEntry key;
            if (text.Find('\t') == wxNOT_FOUND) continue;
            ASSERT_TRUE(key.FromString(text)) << c->menuText;
            const bool inTable = std::any_of(frame.accelerators.begin(), frame.accelerators.end(),
                                             [&](const app::Accelerator& a) {
                                                 return a.id == id && a.flags == key.GetFlags() &&
                                                        a.keyCode == key.GetKeyCode();
                                             });
            EXPECT_TRUE(inTable) << c->menuText;
        }
    }
}

/*
 * Compares a frame's menus and toolbar with the description they are built from. Menus are checked
 * through their wx objects: both sides are turned into lists of labels, then each command's item
 * and shortcut are looked up. The toolbar is checked by its pixels: the bar's area is copied from
 * the screen, and each enabled tool's freshly rendered picture is searched for in it from left to
 * right.
 */
#include "tests/support/gui/menu_labels.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <optional>

#include "platform/app/tool_picture.h"
#include "tests/support/gui/gui_events.h"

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
        // An id that is not in the table gives "?", so the comparison with the real menu shows the
        // gap and the null c is not read.
        labels.push_back(id == app::kSeparator ? wxString("-")
                         : c                   ? wxString::FromUTF8(c->menuText)
                                               : wxString("?"));
    }
    return labels;
}

void expectMenusFollowTheTable(const wxMenuBar& bar, const app::FrameDescription& frame) {
    // A bar with fewer menus would be indexed past its end below, so a differing count ends the
    // check here.
    ASSERT_EQ(bar.GetMenuCount(), frame.menus.size());
    for (std::size_t i = 0; i < frame.menus.size(); ++i) {
        const app::MenuSpec& menu = frame.menus[i];
        EXPECT_EQ(bar.GetMenuLabel(i), wxString::FromUTF8(menu.title));
        EXPECT_EQ(menuLabels(*bar.GetMenu(i)), tableMenuLabels(menu, frame.commands)) << menu.title;
        for (int id : menu.ids) {
            const app::Command* c = app::findCommand(frame.commands, id);
            // The recent-file list manages its own items.
            if (id == app::kSeparator || c == nullptr || id == app::kRecentFileFirstId) continue;
            const wxMenuItem* item = bar.FindItem(app::menuItemId(*c));
            ASSERT_NE(item, nullptr) << c->menuText;
            EXPECT_EQ(item->IsCheckable(), c->checkable) << c->menuText;
            EXPECT_EQ(item->GetHelp(), app::statusPromptOf(c->prompt)) << c->menuText;
            const wxString text = wxString::FromUTF8(c->menuText);
            wxAcceleratorEntry key;
            // A label without a tab names no shortcut, so there is nothing to find in the
            // accelerator table.
            if (text.Find('\t') == wxNOT_FOUND) continue;
            ASSERT_TRUE(key.FromString(text)) << c->menuText;
            // For "&Open...\tCtrl+O" the parsed key has the Ctrl flag and the code of O. One entry
            // must match id, flags and key code together; the same key listed for another command
            // does not count.
            const bool inTable = std::any_of(frame.accelerators.begin(), frame.accelerators.end(),
                                             [&](const app::Accelerator& a) {
                                                 return a.id == id && a.flags == key.GetFlags() &&
                                                        a.keyCode == key.GetKeyCode();
                                             });
            EXPECT_TRUE(inTable) << c->menuText;
        }
    }
}

namespace {

// What the screen shows over a rectangle given in screen coordinates.
gdi::Surface screenArea(const wxRect& area) {
    wxScreenDC screen;
    wxBitmap bitmap(area.width, area.height, 24);
    wxMemoryDC memory(bitmap);
    // The screen DC covers the whole screen, so the area's corner is the source origin, while the
    // copy starts at 0, 0.
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    gdi::Surface shown(area.width, area.height);
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < area.height; ++y) {
        gdi::ColorWord* row = shown.scanline(y);
        for (int x = 0; x < area.width; ++x, rgb += 3) row[x] = gdi::rgb(rgb[0], rgb[1], rgb[2]);
    }
    return shown;
}

// The leftmost place at or right of fromX where every opaque pixel of picture is on screen.
std::optional<gdi::Point> findPicture(const gdi::Surface& screen, const gdi::Surface& picture,
                                      int fromX) {
    // Columns are the outer loop, so the first match is the leftmost one, and the topmost within
    // that column. For a screen 100 wide and a picture 16 wide, left goes no further than 84.
    for (int left = fromX; left + picture.width() <= screen.width(); ++left) {
        for (int top = 0; top + picture.height() <= screen.height(); ++top) {
            bool all = true;
            for (int y = 0; all && y < picture.height(); ++y)
                for (int x = 0; all && x < picture.width(); ++x) {
                    const gdi::ColorWord c = picture.pixel(x, y);
                    // Transparent pixels match whatever the bar shows behind them; the others must
                    // be equal exactly. The first difference ends both inner loops.
                    all = c == app::kToolTransparent || screen.pixel(left + x, top + y) == c;
                }
            if (all) return gdi::Point{left, top};
        }
    }
    return std::nullopt;
}

}  // namespace

void expectEveryToolShows(wxToolBar& bar, const app::FrameDescription& frame) {
    EXPECT_LE(bar.GetBestSize().x, bar.GetClientSize().x) << "tools left to the overflow menu";
    const gdi::Surface shown = screenArea(bar.GetScreenRect());
    int fromX = 0;
    int found = 0;
    for (const app::ToolSpec& tool : frame.tools) {
        if (tool.id == app::kSeparator || !bar.GetToolEnabled(tool.id)) continue;
        const gdi::Surface picture = app::renderToolPicture(tool.picture, frame.toolPictureSize);
        const std::optional<gdi::Point> at = findPicture(shown, picture, fromX);
        EXPECT_TRUE(at.has_value()) << "tool " << tool.id << " is not on the screen";
        // A missing tool leaves fromX where it was, so the tools after it are still looked for.
        if (!at) continue;
        ++found;
        // The next search starts past this picture: one 16 wide found at x = 40 moves fromX to 56.
        // Two tools with the same picture therefore need two copies on the screen.
        fromX = at->x + picture.width();
    }
    // Without this a bar whose tools are all disabled would pass with nothing compared.
    EXPECT_GT(found, 0);
}

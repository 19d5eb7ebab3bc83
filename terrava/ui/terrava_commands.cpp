/*
 * Holds the main window's commands, menus, keys and toolbar as constant tables, joined by command
 * id, and hands them out in one frame description. kCommands gives each id its label and prompt;
 * the menu and toolbar tables hold only ids, plus a drawing function for each tool, so an id used
 * there needs its entry in kCommands too. What a command does is not decided here: the view binds
 * its handlers to the same ids.
 */
#include "terrava/ui/terrava_commands.h"

#include "platform/app/export_picture.h"
#include "platform/app/frame_bars.h"
#include "platform/app/recent_files.h"
#include "platform/app/stock_pictures.h"
#include "terrava/ui/program_icon.h"
#include "terrava/view/tool_pictures.h"

namespace terrava {
namespace {

using app::kSeparator;

// The prompt of each of the view's commands repeats its menu text.
const app::Command kCommands[] = {
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {app::kRecentFileFirstId, app::kRecentFilePlaceholder, "Open this document"},
    {app::kIdExportPicture, app::kExportPictureLabel, app::kExportPicturePrompt},
    {wxID_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit"},
    {app::kIdViewToolbar, "&Toolbar", app::kViewToolbarPrompt, true},
    {app::kIdViewStatusBar, "&Status Bar", app::kViewStatusBarPrompt, true},
    {wxID_ABOUT, "&About Terrava...",
     "Display program information, version number and copyright\nAbout"},
    {kIdShowValue, "Show value", "Show value\nShow value", true},
    {kIdInterpolationOff, "Interpolation off", "Interpolation off\nInterpolation off", true},
    {kIdGrid, "Grid", "Grid\nGrid", true},
    {kIdMap, "Map", "Map\nMap", true},
    {kIdIsoline, "Isoline", "Isoline\nIsoline", true},
    {kIdHachures, "Hachures", "Hachures\nHachures", true},
    {kIdViewControlPoints, "View isoline control points",
     "View isoline control points\nView isoline control points", true},
    {kIdUseParabolic, "Use parabolic isoline", "Use parabolic isoline\nUse parabolic isoline",
     true},
    {kIdEraseUserIsolines, "Erase User isolines", "Erase User isolines\nErase User isolines"},
};

// The recent files are represented by their first id alone, set between two separators; its text
// in kCommands is only a placeholder.
const int kFileMenu[] = {
    wxID_OPEN, app::kIdExportPicture, kSeparator, app::kRecentFileFirstId, kSeparator, wxID_EXIT};
const int kViewMenu[] = {app::kIdViewToolbar, app::kIdViewStatusBar};
const int kHelpMenu[] = {wxID_ABOUT};
// The view's own commands, in the order of their ids. All but the last are switches, marked true
// in kCommands; erasing is a one-time action and has no check mark.
const int kMyMenu[] = {kIdShowValue,
                       kIdInterpolationOff,
                       kIdGrid,
                       kIdMap,
                       kIdIsoline,
                       kIdHachures,
                       kIdViewControlPoints,
                       kIdUseParabolic,
                       kIdEraseUserIsolines};

// The order here is the order in the menu bar. "MyMenu" has no ampersand and so no Alt letter of
// its own, unlike the other three.
const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&View", kViewMenu}, {"&Help", kHelpMenu}, {"MyMenu", kMyMenu}};

// Several commands have two keys, such as Ctrl+Z and Alt+Backspace for undo. Of these ids only
// wxID_OPEN also stands in kCommands and in a menu; its Ctrl+O is written in the label there as
// well, so both places must change together.
const app::Accelerator kAccelerators[] = {
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_CTRL, 'X', wxID_CUT},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_CTRL, 'C', wxID_COPY},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_CTRL, 'V', wxID_PASTE},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_NORMAL, WXK_F6, app::kIdNextPane},
    {wxACCEL_SHIFT, WXK_F6, app::kIdPreviousPane},
};

// The empty entries part the buttons into groups. The order is not quite that of MyMenu: erasing
// comes before the hachures here.
const app::ToolSpec kTools[] = {
    {wxID_OPEN, app::drawOpenPicture},
    {},
    {kIdShowValue, drawShowValuePicture},
    {kIdInterpolationOff, drawInterpolationOffPicture},
    {},
    {kIdGrid, drawGridPicture},
    {kIdMap, drawMapPicture},
    {kIdIsoline, drawIsolinePicture},
    {},
    {kIdEraseUserIsolines, drawEraseUserIsolinesPicture},
    {kIdHachures, drawHachuresPicture},
    {},
    {kIdViewControlPoints, drawControlPointsPicture},
    {kIdUseParabolic, drawParabolicPicture},
    {},
    {wxID_ABOUT, app::drawAboutPicture},
};

}  // namespace

const app::FrameDescription& terravaFrame() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for any frame. The icon is given as a function, which draws it when called, at
    // terravaIcon's default size of 32.
    static const app::FrameDescription frame{
        .title = "Terrava",
        .initialSize = wxSize(820, 613),
        .commands = kCommands,
        .menus = kMenus,
        .accelerators = kAccelerators,
        .tools = kTools,
        .icon = [] { return terravaIcon(); },
    };
    return frame;
}

}  // namespace terrava

/*
 * Describes the main window as constant tables and hands them out as one description. The link
 * between the tables is the command id: kCommands gives an id its menu text and prompt, while the
 * menus, the toolbar and the accelerators refer to it by number alone. A new command therefore
 * needs its row in kCommands first, then its id in each table that should offer it. terravaFrame
 * joins the tables on its first call and returns the same object from then on.
 */
#include "terrava/ui/frame_tables.h"

#include <vector>

#include "platform/app/stock_commands.h"
#include "platform/app/stock_pictures.h"
#include "terrava/ui/program_icon.h"
#include "terrava/view/tool_pictures.h"

namespace terrava {
namespace {

using app::kSeparator;

// The prompt of each of the view's commands repeats its menu text.
const app::Command kCommands[] = {
    app::kOpenCommand,
    app::kRecentFileCommand,
    app::kExportPictureCommand,
    app::kExitCommand,
    app::kViewToolbarCommand,
    app::kViewStatusBarCommand,
    {wxID_ABOUT, "&About Terrava...", app::kAboutPrompt},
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
    {kIdIsolineLabels, "Isoline labels", "Isoline labels\nIsoline labels", true},
    {kIdAxes, "&Axes", "Show or hide the axes with the coordinates of the map\nAxes", true},
    {kIdRelief, "&Relief", "Shade the map as terrain lit from the north-west\nRelief", true},
    {kIdNextStep, "&Next step\tPgDn", "Show the next step (band) of the raster\nNext step"},
    {kIdPreviousStep, "&Previous step\tPgUp",
     "Show the previous step (band) of the raster\nPrevious step"},
    {kIdFixedRange, "&Fixed range",
     "One range and one set of levels for every step: the range of all steps\nFixed range", true},
    {kIdLevels, "&Levels...",
     "Choose the raster's levels: about N round ones, an interval, a list, a range\nLevels"},
};

// The two separators set the recent files apart from the commands above and from Exit below.
const int kFileMenu[] = {
    wxID_OPEN, app::kIdExportPicture, kSeparator, app::kRecentFileFirstId, kSeparator, wxID_EXIT};
const int kViewMenu[] = {app::kIdViewToolbar,
                         app::kIdViewStatusBar,
                         kSeparator,
                         kIdIsolineLabels,
                         kIdAxes,
                         kIdRelief,
                         kSeparator,
                         kIdNextStep,
                         kIdPreviousStep,
                         kIdFixedRange,
                         kIdLevels};
const int kHelpMenu[] = {wxID_ABOUT};
// These nine commands have a toolbar button too, so an id added or dropped here usually calls for
// the same change in kTools.
const int kMyMenu[] = {kIdShowValue,
                       kIdInterpolationOff,
                       kIdGrid,
                       kIdMap,
                       kIdIsoline,
                       kIdHachures,
                       kIdViewControlPoints,
                       kIdUseParabolic,
                       kIdEraseUserIsolines};

// No item count is written down: it comes from the array itself, 6 for kFileMenu and 11 for
// kViewMenu, separators included.
const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&View", kViewMenu}, {"&Help", kHelpMenu}, {"MyMenu", kMyMenu}};

// An empty row names no command and no picture; it parts two groups of buttons. The order is the
// toolbar's own: erasing stands before hachures here, but last in kMyMenu.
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
    // Static and declared ahead of frame, so the list is complete when frame takes it and lasts as
    // long as frame does.
    static const std::vector<app::Accelerator> keys = [] {
        std::vector<app::Accelerator> stock =
            app::stockAccelerators({wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_UNDO, wxID_CUT, wxID_COPY,
                                    wxID_PASTE, app::kIdNextPane, app::kIdPreviousPane});
        // Plain keys without a modifier. The menu texts in kCommands spell out PgDn and PgUp after
        // their tab, so a key changed here must be changed there too.
        stock.push_back({wxACCEL_NORMAL, WXK_PAGEDOWN, kIdNextStep});
        stock.push_back({wxACCEL_NORMAL, WXK_PAGEUP, kIdPreviousStep});
        return stock;
    }();
    // Designated initialisers have to follow the order in which FrameDescription declares its
    // fields. The icon is given as a function, so none is made until it is called.
    static const app::FrameDescription frame{
        .title = "Terrava",
        .initialSize = wxSize(820, 613),
        .commands = kCommands,
        .menus = kMenus,
        .accelerators = keys,
        .tools = kTools,
        .icon = [] { return terravaIcon(); },
    };
    return frame;
}

}  // namespace terrava

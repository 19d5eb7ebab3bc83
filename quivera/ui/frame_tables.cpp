#include "quivera/ui/frame_tables.h"

#include <wx/stockitem.h>

#include <vector>

#include "platform/app/stock_commands.h"
#include "platform/app/stock_pictures.h"
#include "quivera/ui/program_icon.h"
#include "quivera/view/tool_pictures.h"

namespace quivera {
namespace {

using app::kSeparator;

// Each command's prompt: the status-bar text, then after the line break the tooltip.
const app::Command kCommands[] = {
    app::kNewCommand,
    app::kOpenCommand,
    app::kSaveCommand,
    app::kSaveAsCommand,
    app::kExportPictureCommand,
    app::kPrintCommand,
    app::kPrintPreviewCommand,
    app::kPrintSetupCommand,
    app::kRecentFileCommand,
    app::kExitCommand,
    app::kUndoCommand,
    app::kRedoCommand,
    app::kCutCommand,
    app::kCopyCommand,
    app::kPasteCommand,
    app::kViewToolbarCommand,
    app::kViewStatusBarCommand,
    {wxID_ABOUT, "&About Quivera...", app::kAboutPrompt},
    // The view's commands, in the View menu too, labelled with their tooltips; their keys are
    // clear of the framework's (stock_commands.h) and of GTK's stock keys.
    {kIdParameters, "Parameters...\tCtrl+E", "\nParameters"},
    {kIdGrayMode, "Color/Gray modes\tCtrl+G", "\nColor/Gray modes", true},
    {kIdSolidHead, "Solid arrow-head\tCtrl+H", "\nSolid arrow-head", true},
    {kIdAxes, "&Axes", "Show or hide the axes with the coordinates of the domain\nAxes", true},
    {kIdStreamlines, "Stream&lines",
     "Show or hide evenly spaced streamlines of the field, with arrow heads along "
     "them\nStreamlines",
     true},
    {kIdArrows, "A&rrows", "Show or hide the arrows at the grid points\nArrows", true},
};

const int kFileMenu[] = {
    wxID_NEW,   wxID_OPEN,    wxID_SAVE,        wxID_SAVEAS, app::kIdExportPicture,   kSeparator,
    wxID_PRINT, wxID_PREVIEW, wxID_PRINT_SETUP, kSeparator,  app::kRecentFileFirstId, kSeparator,
    wxID_EXIT};
const int kEditMenu[] = {wxID_UNDO, wxID_REDO, kSeparator, wxID_CUT, wxID_COPY, wxID_PASTE};
const int kViewMenu[] = {app::kIdViewToolbar, app::kIdViewStatusBar,
                         kSeparator,          kIdParameters,
                         kIdGrayMode,         kIdSolidHead,
                         kSeparator,          kIdAxes,
                         kIdStreamlines,      kIdArrows};
const int kHelpMenu[] = {wxID_ABOUT};

const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&Help", kHelpMenu}};

// Undo and Redo take back parameter changes (the view offers them when it can); Copy puts the
// picture on the clipboard.
const int kEditCommands[] = {wxID_CUT, wxID_PASTE};

const app::ToolSpec kTools[] = {
    {wxID_NEW, app::drawNewPicture},
    {wxID_OPEN, app::drawOpenPicture},
    {wxID_SAVE, app::drawSavePicture},
    {},
    {wxID_CUT, app::drawCutPicture},
    {wxID_COPY, app::drawCopyPicture},
    {wxID_PASTE, app::drawPastePicture},
    {},
    {wxID_PRINT, app::drawPrintPicture},
    {wxID_ABOUT, app::drawAboutPicture},
    {},
    {kIdParameters, drawParametersPicture},
    {kIdGrayMode, drawGrayModePicture},
    {kIdSolidHead, drawSolidHeadPicture},
};

}  // namespace

std::span<const int> editCommands() {
    return kEditCommands;
}

const app::FrameDescription& quiveraFrame() {
    static const std::vector<app::Accelerator> keys = [] {
        std::vector<app::Accelerator> all = app::stockAccelerators(
            {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_PRINT, wxID_UNDO, wxID_REDO, wxID_CUT, wxID_COPY,
             wxID_PASTE, app::kIdNextPane, app::kIdPreviousPane});
        for (const app::Accelerator& key : app::menuTextAccelerators(kCommands))
            if (!wxIsStockID(key.id)) all.push_back(key);
        return all;
    }();
    static const app::FrameDescription frame{
        .title = "Quivera",
        // Room for an 800 x 600 picture below the menus and the toolbar.
        .initialSize = wxSize(820, 720),
        .commands = kCommands,
        .menus = kMenus,
        .accelerators = keys,
        .tools = kTools,
        .idleText = kIdlePrompt,
        .icon = [] { return quiveraIcon(); },
    };
    return frame;
}

}  // namespace quivera

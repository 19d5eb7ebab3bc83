/*
 * Holds the static tables that describe the main window: commands, menus, keys and toolbar
 * buttons, tied together by command id. A command's label and prompt stand once in kCommands, and
 * the menus and the toolbar name it by id alone. quiveraFrame() gathers the tables into one
 * description for the frame, while editCommands() gives the ids that the frame disables.
 */
#include "quivera/ui/quivera_commands.h"

#include "platform/app/export_picture.h"
#include "platform/app/frame_bars.h"
#include "platform/app/recent_files.h"
#include "platform/app/stock_pictures.h"
#include "quivera/ui/program_icon.h"
#include "quivera/view/tool_pictures.h"

namespace quivera {
namespace {

using app::kSeparator;

// Each command's prompt: the status-bar text, then after the line break the tooltip.
const app::Command kCommands[] = {
    {wxID_NEW, "&New\tCtrl+N", "Create a new document\nNew"},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {wxID_SAVE, "&Save\tCtrl+S", "Save the active document\nSave"},
    {wxID_SAVEAS, "Save &As...", "Save the active document with a new name\nSave As"},
    {app::kIdExportPicture, app::kExportPictureLabel, app::kExportPicturePrompt},
    {wxID_PRINT, "&Print...\tCtrl+P", "Print the active document\nPrint"},
    {wxID_PREVIEW, "Print Pre&view", "Display full pages\nPrint Preview"},
    {wxID_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options\nPrint Setup"},
    {app::kRecentFileFirstId, app::kRecentFilePlaceholder, "Open this document"},
    {wxID_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit"},
    {wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo"},
    {wxID_REDO, "&Redo\tCtrl+Y", "Redo the previously undone action\nRedo"},
    {wxID_CUT, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut"},
    {wxID_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy"},
    {wxID_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste"},
    {app::kIdViewToolbar, "&Toolbar", app::kViewToolbarPrompt, true},
    {app::kIdViewStatusBar, "&Status Bar", app::kViewStatusBarPrompt, true},
    {wxID_ABOUT, "&About Quivera...",
     "Display program information, version number and copyright\nAbout"},
    {kIdParameters, "", "\nParameters"},
    {kIdGrayMode, "", "\nColor/Gray modes", true},
    {kIdSolidHead, "", "\nSolid arrow-head", true},
};

// An id listed in a menu has its row in kCommands, which supplies the label; kSeparator marks a
// dividing line. The recent-file row holds a placeholder label.
const int kFileMenu[] = {
    wxID_NEW,   wxID_OPEN,    wxID_SAVE,        wxID_SAVEAS, app::kIdExportPicture,   kSeparator,
    wxID_PRINT, wxID_PREVIEW, wxID_PRINT_SETUP, kSeparator,  app::kRecentFileFirstId, kSeparator,
    wxID_EXIT};
const int kEditMenu[] = {wxID_UNDO, wxID_REDO, kSeparator, wxID_CUT, wxID_COPY, wxID_PASTE};
const int kViewMenu[] = {app::kIdViewToolbar, app::kIdViewStatusBar};
const int kHelpMenu[] = {wxID_ABOUT};

// Refers to the id arrays above, so a new menu needs its own array and an entry here.
const app::MenuSpec kMenus[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&Help", kHelpMenu}};

// Undo and Redo take back parameter changes (the view offers them when it can).
const int kEditCommands[] = {wxID_CUT, wxID_COPY, wxID_PASTE};

// The Ctrl keys also appear as text after the tab in the labels of kCommands, so a changed key
// must be changed in both places. Alt+Backspace, Shift+Delete, Ctrl+Insert and Shift+Insert are
// second keys for undo, cut, copy and paste, which the labels do not show. The two F6 commands
// have no row in kCommands and are listed here for their keys alone.
const app::Accelerator kAccelerators[] = {
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_CTRL, 'P', wxID_PRINT},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_CTRL, 'Y', wxID_REDO},
    {wxACCEL_CTRL, 'X', wxID_CUT},
    {wxACCEL_CTRL, 'C', wxID_COPY},
    {wxACCEL_CTRL, 'V', wxID_PASTE},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_NORMAL, WXK_F6, app::kIdNextPane},
    {wxACCEL_SHIFT, WXK_F6, app::kIdPreviousPane},
};

// The empty entries stand between groups of buttons. The last three commands have empty labels and
// are in none of the menus, so among these tables only the toolbar offers them.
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

// The span stays valid for the whole run because it views a static array. Undo and Redo must stay
// out of it, or the frame would disable them as well while the view decides when they are
// available.
std::span<const int> editCommands() {
    return kEditCommands;
}

// Built at the first call and shared by later ones, so the reference stays valid after the call
// returns.
const app::FrameDescription& quiveraFrame() {
    static const app::FrameDescription frame{
        .title = "Quivera",
        // Room for an 800 x 600 picture below the menus and the toolbar.
        .initialSize = wxSize(820, 720),
        .commands = kCommands,
        .menus = kMenus,
        .accelerators = kAccelerators,
        .tools = kTools,
        .idleText = kIdlePrompt,
        .icon = [] { return quiveraIcon(); },
    };
    return frame;
}

}  // namespace quivera

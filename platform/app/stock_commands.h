#pragma once

#include <wx/defs.h>

#include <initializer_list>
#include <vector>

#include "platform/app/command_table.h"
#include "platform/app/export_picture.h"
#include "platform/app/frame_bars.h"
#include "platform/app/main_frame.h"
#include "platform/app/recent_files.h"

// The framework's commands as every program's menus show them (menu text and the standard
// prompt), and their keys. A program's command table picks its rows from here and adds its
// own; its accelerator table is stockAccelerators of the commands it has keys for.
namespace app {

inline constexpr Command kNewCommand{wxID_NEW, "&New\tCtrl+N", "Create a new document\nNew"};
inline constexpr Command kOpenCommand{wxID_OPEN, "&Open...\tCtrl+O",
                                      "Open an existing document\nOpen"};
inline constexpr Command kSaveCommand{wxID_SAVE, "&Save\tCtrl+S", "Save the active document\nSave"};
inline constexpr Command kSaveAsCommand{wxID_SAVEAS, "Save &As...",
                                        "Save the active document with a new name\nSave As"};
inline constexpr Command kExportPictureCommand{kIdExportPicture, kExportPictureLabel,
                                               kExportPicturePrompt};
inline constexpr Command kPrintCommand{wxID_PRINT, "&Print...\tCtrl+P",
                                       "Print the active document\nPrint"};
inline constexpr Command kPrintPreviewCommand{wxID_PREVIEW, "Print Pre&view",
                                              "Display full pages\nPrint Preview"};
inline constexpr Command kPrintSetupCommand{wxID_PRINT_SETUP, "P&rint Setup...",
                                            "Change the printer and printing options\nPrint Setup"};
inline constexpr Command kRecentFileCommand{kRecentFileFirstId, kRecentFilePlaceholder,
                                            "Open this document"};
inline constexpr Command kExitCommand{wxID_EXIT, "E&xit",
                                      "Quit the application; prompts to save documents\nExit"};
inline constexpr Command kUndoCommand{wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo"};
inline constexpr Command kRedoCommand{wxID_REDO, "&Redo\tCtrl+Y",
                                      "Redo the previously undone action\nRedo"};
inline constexpr Command kCutCommand{wxID_CUT, "Cu&t\tCtrl+X",
                                     "Cut the selection and put it on the Clipboard\nCut"};
inline constexpr Command kCopyCommand{wxID_COPY, "&Copy\tCtrl+C",
                                      "Copy the selection and put it on the Clipboard\nCopy"};
inline constexpr Command kPasteCommand{wxID_PASTE, "&Paste\tCtrl+V",
                                       "Insert Clipboard contents\nPaste"};
inline constexpr Command kViewToolbarCommand{kIdViewToolbar, "&Toolbar", kViewToolbarPrompt, true};
inline constexpr Command kViewStatusBarCommand{kIdViewStatusBar, "&Status Bar",
                                               kViewStatusBarPrompt, true};
inline constexpr char kAboutPrompt[] =
    "Display program information, version number and copyright\nAbout";

// The framework's keys: Ctrl+N New, Ctrl+O Open, Ctrl+S Save, Ctrl+P Print, Ctrl+Z and
// Alt+Backspace Undo, Ctrl+Y Redo, Ctrl+X and Shift+Delete Cut, Ctrl+C and Ctrl+Insert Copy,
// Ctrl+V and Shift+Insert Paste, F6 and Shift+F6 the next and the previous pane.
inline constexpr Accelerator kStockAccelerators[] = {
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_CTRL, 'P', wxID_PRINT},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_CTRL, 'Y', wxID_REDO},
    {wxACCEL_CTRL, 'X', wxID_CUT},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_CTRL, 'C', wxID_COPY},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_CTRL, 'V', wxID_PASTE},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_NORMAL, WXK_F6, kIdNextPane},
    {wxACCEL_SHIFT, WXK_F6, kIdPreviousPane},
};

// Every stock key of the commands in ids, in the order of kStockAccelerators.
std::vector<Accelerator> stockAccelerators(std::initializer_list<int> ids);

}  // namespace app

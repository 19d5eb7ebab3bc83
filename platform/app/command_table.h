#pragma once

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/view/command_state.h"

// Menus and accelerators described as tables in code, and the update
// handlers that keep check marks and pressed toolbar buttons in step with the
// state they show.
//
// Glossary: a command's prompt holds the status-bar prompt, then after a line
// break the tooltip ("Grid\nGrid"); kSeparator in a list of ids stands for a
// separator line.
namespace app {

inline constexpr int kSeparator = 0;

// The programs number their own commands from 32771 up, but wx menu and tool
// ids must stay below 32767. Each number is moved down by 16384 (32771 becomes
// 16387), clear of wx's stock ids, so the table still reads as the numbers.
inline constexpr int kProgramCommandShift = 16384;
constexpr int programCommandId(int number) {
    return number - kProgramCommandShift;
}

struct Command {
    int id = 0;
    const char* menuText = "";  // '&' marks the mnemonic; "\tCtrl+O" shows a shortcut
    const char* prompt = "";    // "status-bar prompt\ntooltip"
    bool checkable = false;     // shown with a check mark, or as a toggle button
};

// GTK gives a menu item with a stock id (wxID_EXIT, wxID_SAVEAS...) the
// stock shortcut (Ctrl+Q, Shift+Ctrl+S...) when its text names none. So that
// an item shows and answers only the keys its text and the accelerator table
// name, such an item gets an alias id, which the frame forwards to the command
// (see MainFrame). Items whose text names a shortcut keep the command's id.
inline constexpr int kStockAliasShift = 3000;
bool needsMenuAlias(const Command& command);
// The id of the command's menu item: the command's id or its alias.
int menuItemId(const Command& command);
int menuItemId(std::span<const Command> commands, int id);
// The command an alias stands for, or 0 when id is no alias.
int commandOfAlias(int id);

// The part of a prompt before the line break, and the part after it.
wxString statusPromptOf(const char* prompt);
wxString tooltipOf(const char* prompt);

// The command with this id, or null.
const Command* findCommand(std::span<const Command> commands, int id);

struct MenuSpec {
    const char* title = "";
    std::span<const int> ids;  // command ids and kSeparator
};

// Builds a menu from ids; every id must be in commands.
wxMenu* buildMenu(std::span<const int> ids, std::span<const Command> commands);
wxMenuBar* buildMenuBar(std::span<const MenuSpec> menus, std::span<const Command> commands);

struct Accelerator {
    int flags = wxACCEL_NORMAL;  // wxACCEL_CTRL, wxACCEL_SHIFT, wxACCEL_ALT
    int keyCode = 0;             // 'N', WXK_INSERT, WXK_F6, ...
    int id = 0;
};

wxAcceleratorTable buildAccelerators(std::span<const Accelerator> keys);

// The key each of these commands' menu texts names after its tab ("Black/white\tCtrl+B"), in
// the order of commands; a text that names none gives none.
std::vector<Accelerator> menuTextAccelerators(std::span<const Command> commands);

// What a command's menu item and toolbar button show (the view layers' own type).
using CommandState = view::CommandState;

// Update binding: the menu item and toolbar button with this id show state()
// (the command must be checkable).
void bindState(wxEvtHandler& handler, int id, std::function<CommandState()> state);
// Always enabled; checked and pressed while isOn().
void bindCheck(wxEvtHandler& handler, int id, std::function<bool()> isOn);
// Never checked; greyed out unless isEnabled() (Undo, Redo...).
void bindEnable(wxEvtHandler& handler, int id, std::function<bool()> isEnabled);
// Commands the program does not handle (Cut, Copy, Paste...) stay greyed out.
void bindDisabled(wxEvtHandler& handler, std::span<const int> ids);

}  // namespace app

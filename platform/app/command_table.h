#pragma once

#include <functional>
#include <span>

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/string.h>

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
constexpr int programCommandId(int number) { return number - kProgramCommandShift; }

struct Command {
    int id = 0;
    const char* menuText = "";  // '&' marks the mnemonic; "\tCtrl+O" shows a shortcut
    const char* prompt = "";    // "status-bar prompt\ntooltip"
    bool checkable = false;     // shown with a check mark, or as a toggle button
};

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

// The menu item and toolbar button with this id show isOn() as their check
// mark and pressed state; they are never disabled.
void bindCheck(wxEvtHandler& handler, int id, std::function<bool()> isOn);

}  // namespace app

/*
 * Turns tables of commands into wx menus and accelerators, and binds the handlers that keep items
 * enabled and checked. Menu items get their id from menuItemId, which may be an alias, while
 * accelerators and state handlers use the ids they are given. The frame therefore has to forward
 * alias ids to their commands. State is pulled, not pushed: the bound function is asked again at
 * each update event.
 */
#include "platform/app/command_table.h"

#include <wx/stockitem.h>

#include <cassert>
#include <string_view>
#include <vector>

namespace app {

// A wxID_EXIT item with the text "E&xit" needs an alias; with "E&xit\tCtrl+Q" it keeps its own id.
bool needsMenuAlias(const Command& command) {
    return wxIsStockID(command.id) &&
           std::string_view(command.menuText).find('\t') == std::string_view::npos;
}

int menuItemId(const Command& command) {
    return needsMenuAlias(command) ? command.id + kStockAliasShift : command.id;
}

int menuItemId(std::span<const Command> commands, int id) {
    const Command* c = findCommand(commands, id);
    // An id without a command comes back unchanged.
    return c ? menuItemId(*c) : id;
}

int commandOfAlias(int id) {
    // Undoes the shift by arithmetic alone: 8006 gives 5006, which is wxID_EXIT. The command table
    // is not consulted, so a result does not prove that a menu uses the alias.
    const int command = id - kStockAliasShift;
    return wxIsStockID(command) ? command : 0;
}

wxString statusPromptOf(const char* prompt) {
    const wxString p = wxString::FromUTF8(prompt);
    // A prompt without a line break is returned whole, and tooltipOf then gives an empty text.
    return p.BeforeFirst('\n');
}

wxString tooltipOf(const char* prompt) {
    const wxString p = wxString::FromUTF8(prompt);
    return p.Find('\n') == wxNOT_FOUND ? wxString() : p.AfterFirst('\n');
}

const Command* findCommand(std::span<const Command> commands, int id) {
    // The first match wins if an id occurs twice. The pointer returned refers to the caller's
    // table and is valid only as long as that is.
    for (const Command& c : commands)
        if (c.id == id) return &c;
    return nullptr;
}

wxMenu* buildMenu(std::span<const int> ids, std::span<const Command> commands) {
    auto* menu = new wxMenu;
    for (int id : ids) {
        if (id == kSeparator) {
            menu->AppendSeparator();
            continue;
        }
        const Command* c = findCommand(commands, id);
        assert(c && "every menu id has a command");
        // Where assertions are compiled out, an unknown id is left out of the menu.
        if (!c) continue;
        menu->Append(menuItemId(*c), wxString::FromUTF8(c->menuText), statusPromptOf(c->prompt),
                     c->checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

wxMenuBar* buildMenuBar(std::span<const MenuSpec> menus, std::span<const Command> commands) {
    auto* bar = new wxMenuBar;
    for (const MenuSpec& m : menus)
        bar->Append(buildMenu(m.ids, commands), wxString::FromUTF8(m.title));
    return bar;
}

wxAcceleratorTable buildAccelerators(std::span<const Accelerator> keys) {
    std::vector<wxAcceleratorEntry> entries;
    entries.reserve(keys.size());
    for (const Accelerator& k : keys) entries.emplace_back(k.flags, k.keyCode, k.id);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

std::vector<Accelerator> menuTextAccelerators(std::span<const Command> commands) {
    std::vector<Accelerator> keys;
    for (const Command& c : commands) {
        wxAcceleratorEntry entry;
        const wxString text = wxString::FromUTF8(c.menuText);
        // A text whose part after the tab cannot be read as a key is passed over, like one without
        // a tab.
        if (text.Find('\t') == wxNOT_FOUND || !entry.FromString(text)) continue;
        // A text with a tab never gets an alias, so this is also the id of the menu item.
        keys.push_back({entry.GetFlags(), entry.GetKeyCode(), c.id});
    }
    return keys;
}

namespace {

// wx refuses a check mark on an item that cannot carry one, so commands that
// are never checked leave the check state alone.
void bindUpdate(wxEvtHandler& handler, int id, std::function<CommandState()> state,
                bool setsCheck) {
    handler.Bind(
        wxEVT_UPDATE_UI,
        [state = std::move(state), setsCheck](wxUpdateUIEvent& event) {
            // Runs at every update event for this id, so state() should be quick, and whatever it
            // refers to must outlive the binding.
            const CommandState s = state();
            event.Enable(s.enabled);
            if (setsCheck) event.Check(s.checked);
        },
        id);
}

}  // namespace

void bindState(wxEvtHandler& handler, int id, std::function<CommandState()> state) {
    bindUpdate(handler, id, std::move(state), true);
}

void bindCheck(wxEvtHandler& handler, int id, std::function<bool()> isOn) {
    bindState(handler, id, [isOn = std::move(isOn)] {
        return CommandState{.checked = isOn(), .enabled = true};
    });
}

void bindEnable(wxEvtHandler& handler, int id, std::function<bool()> isEnabled) {
    bindUpdate(
        handler, id,
        [isEnabled = std::move(isEnabled)] {
            return CommandState{.checked = false, .enabled = isEnabled()};
        },
        false);
}

void bindDisabled(wxEvtHandler& handler, std::span<const int> ids) {
    // Each id gets a handler of its own; the check mark is left alone, as these items may not be
    // able to carry one.
    for (int id : ids)
        bindUpdate(
            handler, id, [] { return CommandState{.checked = false, .enabled = false}; }, false);
}

}  // namespace app

#include "platform/app/command_table.h"

#include <cassert>
#include <vector>

namespace app {

wxString statusPromptOf(const char* prompt) {
    const wxString p = wxString::FromUTF8(prompt);
    return p.BeforeFirst('\n');
}

wxString tooltipOf(const char* prompt) {
    const wxString p = wxString::FromUTF8(prompt);
    return p.Find('\n') == wxNOT_FOUND ? wxString() : p.AfterFirst('\n');
}

const Command* findCommand(std::span<const Command> commands, int id) {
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
        if (!c) continue;
        menu->Append(id, wxString::FromUTF8(c->menuText), statusPromptOf(c->prompt),
                     c->checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

wxMenuBar* buildMenuBar(std::span<const MenuSpec> menus, std::span<const Command> commands) {
    auto* bar = new wxMenuBar;
    for (const MenuSpec& m : menus) bar->Append(buildMenu(m.ids, commands), wxString::FromUTF8(m.title));
    return bar;
}

wxAcceleratorTable buildAccelerators(std::span<const Accelerator> keys) {
    std::vector<wxAcceleratorEntry> entries;
    entries.reserve(keys.size());
    for (const Accelerator& k : keys) entries.emplace_back(k.flags, k.keyCode, k.id);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void bindCheck(wxEvtHandler& handler, int id, std::function<bool()> isOn) {
    handler.Bind(
        wxEVT_UPDATE_UI,
        [isOn = std::move(isOn)](wxUpdateUIEvent& event) {
            event.Enable(true);
            event.Check(isOn());
        },
        id);
}

}  // namespace app

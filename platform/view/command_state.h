#pragma once
// What a command's menu item and toolbar button show, as each program's view layer says it
// and the window's update binding (platform/app's bindState) shows it.

namespace view {

struct CommandState {
    bool checked = false;  // a check mark, and a pressed toolbar button
    bool enabled = true;   // false: greyed out

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

}  // namespace view

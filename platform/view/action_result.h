#pragma once
// The words in which each program's view layer answers the window after an action (a
// command, a mouse gesture, a new size, a change of the document). The window does only
// what the answer says; the command line and the tests read the same answer.
//
// Glossary: the picture is the surface the view layer keeps for the window; to repaint is
// to draw it again as a whole; damaged pixels changed in place and are only shown again.

#include <string>

#include "platform/gdi/geometry.h"

namespace view {

// Written with designated initialisers, every field named, so that a reader sees at once
// what an action asks for: {.repaint = true, .damaged = {}, .status = {}, .idleStatus =
// false, .message = {}}. repaintWhole() and nothingToDo() are the two common answers.
struct ActionResult {
    bool repaint = false;     // the whole picture is to be drawn and shown again
    gdi::Rect damaged;        // without repaint: the pixels that changed in place; empty: none
    std::string status;       // a text for the status bar's message pane; empty: leave it
    bool idleStatus = false;  // the message pane goes back to the program's idle prompt
    std::string message;      // a failure for a message box; empty: none
};

inline ActionResult nothingToDo() {
    return {.repaint = false, .damaged = {}, .status = {}, .idleStatus = false, .message = {}};
}

inline ActionResult repaintWhole() {
    return {.repaint = true, .damaged = {}, .status = {}, .idleStatus = false, .message = {}};
}

}  // namespace view

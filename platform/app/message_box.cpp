/*
 * Sends each message through one function, the four-argument showMessage, which echoes it to the
 * standard error if asked to and then lets the hook or a real box answer. The hook and the echoing
 * program's name are function-local statics shared by the functions here.
 */
#include "platform/app/message_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>

namespace app {
namespace {

MessageHook& currentHook() {
    static MessageHook hook;
    return hook;
}

// The program name messages go to the standard error under; empty: they do not.
wxString& echoingProgram() {
    static wxString program;
    return program;
}

}  // namespace

MessageHook setMessageHook(MessageHook hook) {
    MessageHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

int showMessage(const wxString& text, long style, wxWindow* parent) {
    return showMessage(text, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), style, parent);
}

// Any answer but wxYES counts as a refusal, a closed box included.
bool askToAllowSources(const wxString& message, const wxString& source, wxWindow* parent) {
    return showMessage(message + "\n\nOpen it all the same, and let it read " + source + "?",
                       wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) == wxYES;
}

// Keeps the name it displaces, so nested objects work if they are destroyed in reverse order.
MessagesToStandardError::MessagesToStandardError(const wxString& program)
    : previous_(echoingProgram()) {
    echoingProgram() = program;
}

MessagesToStandardError::~MessagesToStandardError() {
    echoingProgram() = previous_;
}

// The echo comes first, before a modal box can block, and happens with a hook installed too. Under
// the program name "terrava", "Bad\nfile" is written as "terrava: Bad file".
int showMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    if (const wxString& program = echoingProgram(); !program.empty()) {
        wxString line = text;
        line.Replace("\n", " ");
        std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(program.utf8_str()),
                     static_cast<const char*>(line.utf8_str()));
    }
    if (const MessageHook& hook = currentHook()) return hook({text, caption, style});
    return wxMessageBox(text, caption, style, parent);
}

// wx numbers the gravest levels lowest: fatal error 0, error 1, warning 2, message 3. The last
// branch therefore takes only 3, and levels from status (4) up are dropped.
void MessageBoxLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) {
    if (level == wxLOG_FatalError || level == wxLOG_Error) {
        showMessage(text, wxOK | wxICON_ERROR);
    } else if (level == wxLOG_Warning) {
        showMessage(text, wxOK | wxICON_WARNING);
    } else if (level <= wxLOG_Message) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    }
}

}  // namespace app

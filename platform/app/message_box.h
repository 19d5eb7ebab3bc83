#pragma once

#include <wx/log.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>

// Message boxes of the programs, all through one door so tests can take the
// place of the user: with a hook installed, no box opens and the hook answers.
//
// Glossary: style is wx's message-box style (wxOK, wxICON_ERROR, ...); the
// answer is what wxMessageBox would return (wxOK, wxYES, wxNO, wxCANCEL).
namespace app {

struct MessageRequest {
    wxString text;
    wxString caption;
    long style = 0;
};

using MessageHook = std::function<int(const MessageRequest&)>;

// Installs hook (an empty one restores the real boxes); returns the previous hook.
MessageHook setMessageHook(MessageHook hook);

// Shows text in a modal box captioned with the application's display name.
int showMessage(const wxString& text, long style = wxOK | wxICON_EXCLAMATION,
                wxWindow* parent = nullptr);
// The same with a caption of the caller's own (an empty one, say).
int showMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent);

// A raster refused for what it refers to (message, naming source): asks whether to open
// it all the same; true on the user's Yes (the default is No).
bool askToAllowSources(const wxString& message, const wxString& source, wxWindow* parent = nullptr);

// While one lives, every message shown also goes to the standard error as
// "PROGRAM: text", its lines joined by blanks: the messages about the file given on
// the command line reach a user who started the program from a terminal.
class MessagesToStandardError {
public:
    explicit MessagesToStandardError(const wxString& program);
    ~MessagesToStandardError();
    MessagesToStandardError(const MessagesToStandardError&) = delete;
    MessagesToStandardError& operator=(const MessagesToStandardError&) = delete;

private:
    wxString previous_;
};

// A log target that shows errors and warnings as message boxes at once (so
// they also go through the hook) and writes everything else to stderr.
class MessageBoxLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;
};

}  // namespace app

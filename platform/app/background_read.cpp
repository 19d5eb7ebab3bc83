#include "platform/app/background_read.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cmath>

namespace app {
namespace {

bool active = false;

// Watches the main window while a read runs: Escape cancels the read, and a close that may
// wait is put off until the read has stopped.
class ReadWatcher : public wxEvtHandler {
public:
    explicit ReadWatcher(base::Progress& progress) : progress_(progress) {
        Bind(wxEVT_CHAR_HOOK, &ReadWatcher::onKey, this);
        Bind(wxEVT_CLOSE_WINDOW, &ReadWatcher::onClose, this);
    }
    bool closeAsked() const { return closeAsked_; }

private:
    void onKey(wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            progress_.cancel();
            return;
        }
        event.Skip();
    }
    void onClose(wxCloseEvent& event) {
        progress_.cancel();
        if (event.CanVeto()) {
            event.Veto();
            closeAsked_ = true;
            return;
        }
        event.Skip();
    }

    base::Progress& progress_;
    bool closeAsked_ = false;
};

}  // namespace

bool backgroundReadActive() {
    return active;
}

wxString readingText(const wxString& name, double fraction) {
    const int percent = static_cast<int>(std::floor(fraction * 100));
    return wxString::Format("Reading %s... %d%% (Escape cancels)", name, percent);
}

void waitShowingProgress(const wxString& name, base::Progress& progress,
                         const std::function<bool()>& done) {
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    // At start-up the window is not shown yet: nothing answers, and its first layout waits
    // for the file on the command line, as it always did.
    if (top == nullptr || !top->IsShown()) {
        while (!done()) wxMilliSleep(5);
        return;
    }
    active = true;
    auto* frame = wxDynamicCast(top, wxFrame);
    wxStatusBar* bar = frame != nullptr ? frame->GetStatusBar() : nullptr;
    const wxString before = bar != nullptr ? bar->GetStatusText(0) : wxString();
    const wxString shownName = wxFileName(name).GetFullName();
    ReadWatcher watcher(progress);
    if (top != nullptr) top->PushEventHandler(&watcher);
    wxString shown;
    while (!done()) {
        const wxString text =
            readingText(shownName.empty() ? name : shownName, progress.fraction());
        if (bar != nullptr && text != shown) {
            bar->SetStatusText(text, 0);
            shown = text;
        }
        if (wxTheApp != nullptr) wxTheApp->Yield(true);
        if (!done()) wxMilliSleep(10);
    }
    if (top != nullptr) top->PopEventHandler(false);
    if (bar != nullptr) bar->SetStatusText(before, 0);
    active = false;
    if (watcher.closeAsked() && top != nullptr) {
        wxTheApp->CallAfter([top] { top->Close(); });
    }
}

}  // namespace app

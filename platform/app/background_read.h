#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/base/background_work.h"

// Reading a file off the window's thread: the read runs on a thread of its own while the
// window goes on answering (painting, menus, the mouse on the document still shown), the
// status bar shows how far it has come, and Escape cancels it. The caller gets what the
// read returned and only then changes its document, so a failed or cancelled read leaves
// the document as it was.
namespace app {

// Whether a read runs now.
bool backgroundReadActive();

// The status bar's text while name is read: "Reading dem.vrt... 42% (Escape cancels)".
wxString readingText(const wxString& name, double fraction);

// Shows progress in the main frame's status bar until done() says so, dispatching the
// window's events meanwhile; Escape in the main window cancels progress, and closing the
// window cancels it too and closes the window once the read has stopped. Before the main
// window is shown (the file of the command line) it only waits.
void waitShowingProgress(const wxString& name, base::Progress& progress,
                         const std::function<bool()>& done);

// Runs read in the background as above and returns its result; nothing (and nothing is
// started) while another read runs.
template <typename Result>
std::optional<Result> readInBackground(const wxString& name,
                                       std::function<Result(base::Progress&)> read) {
    if (backgroundReadActive()) return std::nullopt;
    base::BackgroundWork<Result> work(std::move(read));
    waitShowingProgress(name, work.progress(), [&work] { return work.done(); });
    return work.take();
}

}  // namespace app

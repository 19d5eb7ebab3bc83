/*
 * Gives a window and its descendants drop targets, and passes what is dropped on them to the
 * document manager. OnDropFiles only copies the names and queues a call; openDroppedFiles then
 * does the opening from the event loop.
 */
#include "platform/app/file_drop.h"

#include <wx/filename.h>

#include "platform/app/message_box.h"

namespace app {
namespace {

// Covers only the children that exist at the time of the call, so it must run after the view's
// window is made. Each window gets a target of its own, which it then owns.
void acceptDroppedFilesOn(wxWindow& window, SingleDocManager& manager) {
    window.SetDropTarget(new FileDropTarget(manager));
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel()) acceptDroppedFilesOn(*child, manager);  // not its dialogs
}

}  // namespace

wxString droppedFilesNote(const wxString& opened, size_t leftOut) {
    const wxString others = leftOut == 1 ? wxString("1 more dropped file")
                                         : wxString::Format("%zu more dropped files", leftOut);
    return wxString::Format("Opened %s and left out %s: only one file can be open at a time.",
                            wxFileName(opened).GetFullName(), others);
}

void openDroppedFiles(SingleDocManager& manager, const std::vector<wxString>& files) {
    if (files.empty() || !manager.openFile(files.front())) return;
    if (files.size() > 1)
        showMessage(droppedFilesNote(files.front(), files.size() - 1), wxOK | wxICON_INFORMATION);
}

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& dropped) {
    std::vector<wxString> files(dropped.begin(), dropped.end());
    if (files.empty()) return false;
    // The queued call captures the manager and a copy of the names, not this, because the target
    // may be gone with its window before the call runs.
    SingleDocManager& manager = manager_;
    manager.CallAfter([&manager, files] { openDroppedFiles(manager, files); });
    return true;
}

void acceptDroppedFiles(wxFrame& frame, SingleDocManager& manager) {
    acceptDroppedFilesOn(frame, manager);
}

}  // namespace app

#pragma once

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <vector>

#include "platform/app/single_doc_manager.h"

// Files dropped onto a program's window open as File > Open opens them: the
// same path through the document manager (see SingleDocManager::openFile),
// the same messages, nothing changed on failure. One document is open at a
// time, so of several files only the first is opened, and the user is told
// which one and how many were left out.
//
// Glossary: the drop is what the toolkit reports while the dragging program
// still waits for an answer; the files are opened just after it, from the
// event loop, so that no message box holds the other program up.
namespace app {

// Opens files[0] through manager; after success with more files, tells the
// user in a message box (droppedFilesNote). Nothing happens for no files.
void openDroppedFiles(SingleDocManager& manager, const std::vector<wxString>& files);

// The one sentence saying that only `opened` (shown by its name) was opened
// and `leftOut` more dropped files were not.
wxString droppedFilesNote(const wxString& opened, size_t leftOut);

// Accepts files dropped on one window and hands them to openDroppedFiles.
class FileDropTarget : public wxFileDropTarget {
public:
    explicit FileDropTarget(SingleDocManager& manager) : manager_(manager) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    SingleDocManager& manager_;
};

// Makes the frame and every window in it (the view's window, the toolbar, the
// status bar) accept dropped files for manager, which must outlive them.
void acceptDroppedFiles(wxFrame& frame, SingleDocManager& manager);

}  // namespace app

/*
 * Opens a file and, only once readFile succeeds, takes its name and marks the document as saved.
 */
#include "platform/app/read_only_document.h"

#include <wx/filename.h>

namespace app {

bool ReadOnlyDocument::OnOpenDocument(const wxString& path) {
    if (!readFile(path)) return false;
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    Modify(false);
    // SingleDocManager::openFile needs this flag to recognise the file already on show.
    SetDocumentSaved(true);
    return true;
}

}  // namespace app

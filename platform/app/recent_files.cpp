/*
 * Carries the recent-file list between the settings store, wx's file history and a menu. A vector
 * of paths, newest first, is the common form: the list is read into one from the store or the
 * history, and written from one to the store, the history or the menu.
 */
#include "platform/app/recent_files.h"

#include <algorithm>

namespace app {
namespace {

wxString keyOf(int n) {
    return wxString::Format("%s/File%d", kRecentFileGroup, n);
}

bool isRecentFileId(int id) {
    return id >= kRecentFileFirstId && id <= kRecentFileLastId;
}

}  // namespace

std::vector<wxString> readRecentFiles(const wxConfigBase& config) {
    std::vector<wxString> files;
    // Gaps close up: with File1 empty and File2 equal to File3, the result is File2, then File4.
    for (int n = 1; n <= kRecentFileCount; ++n) {
        wxString path;
        if (!config.Read(keyOf(n), &path) || path.empty()) continue;
        if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    }
    return files;
}

void writeRecentFiles(const std::vector<wxString>& files, wxConfigBase& config) {
    // Goes through every key whatever the list's length, so a shorter list leaves no old entry
    // behind. The false keeps the group even when its last key goes.
    for (int n = 1; n <= kRecentFileCount; ++n) {
        if (static_cast<size_t>(n) <= files.size())
            config.Write(keyOf(n), files[n - 1]);
        else if (config.HasEntry(keyOf(n)))
            config.DeleteEntry(keyOf(n), false);
    }
}

std::vector<wxString> recentFilesOf(const wxFileHistory& history) {
    std::vector<wxString> files;
    for (size_t i = 0; i < history.GetCount(); ++i) files.push_back(history.GetHistoryFile(i));
    return files;
}

void setRecentFiles(wxFileHistory& history, const std::vector<wxString>& files) {
    while (history.GetCount() > 0) history.RemoveFileFromHistory(0);
    // Adding puts a file on top, so the oldest goes in first.
    for (auto it = files.rbegin(); it != files.rend(); ++it) history.AddFileToHistory(*it);
}

wxString recentFileLabel(size_t index, const wxString& path) {
    wxString shown(path);
    shown.Replace("&", "&&");
    return wxString::Format("&%d %s", static_cast<int>(index + 1), shown);
}

void showRecentFiles(wxMenu& menu, const std::vector<wxString>& files) {
    const wxMenuItemList& items = menu.GetMenuItems();
    // Counts up to the first recent-file item; this must be known before the old items are
    // destroyed, as the new ones go in at the same place.
    size_t position = 0;
    bool found = false;
    for (const wxMenuItem* item : items) {
        if (isRecentFileId(item->GetId())) {
            found = true;
            break;
        }
        ++position;
    }
    if (!found) return;
    // The inner loop also removes further items that share an id.
    for (int id = kRecentFileFirstId; id <= kRecentFileLastId; ++id)
        while (wxMenuItem* item = menu.FindChildItem(id)) menu.Destroy(item);

    if (files.empty()) {
        // The placeholder takes the first recent-file id, so the next call finds the place again.
        menu.Insert(position, kRecentFileFirstId, kRecentFilePlaceholder);
        menu.Enable(kRecentFileFirstId, false);
        return;
    }
    // The cap keeps the ids from running past kRecentFileLastId.
    const size_t count = std::min(files.size(), static_cast<size_t>(kRecentFileCount));
    for (size_t i = 0; i < count; ++i)
        menu.Insert(position + i, kRecentFileFirstId + static_cast<int>(i),
                    recentFileLabel(i, files[i]), "Open this document");
}

}  // namespace app

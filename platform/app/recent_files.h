#pragma once

#include <wx/config.h>
#include <wx/defs.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <vector>

// The recent-file list: four entries, kept in the settings store and shown
// in the File menu between two separators, where a greyed "Recent File"
// placeholder stands while the list is empty.
//
// Glossary: entry n (1-based) is stored as key "File<n>" of the group
// "Recent File List" and answers menu command kRecentFileFirstId + n - 1
// (wx's stock ids for recent files, which its document manager handles).
namespace app {

inline constexpr int kRecentFileCount = 4;
inline constexpr int kRecentFileFirstId = wxID_FILE1;
inline constexpr int kRecentFileLastId = kRecentFileFirstId + kRecentFileCount - 1;
inline constexpr char kRecentFileGroup[] = "Recent File List";
inline constexpr char kRecentFilePlaceholder[] = "Recent File";

// Entries File1..File4 in order, skipping empty and repeated ones.
std::vector<wxString> readRecentFiles(const wxConfigBase& config);
// Writes File1..File4; keys past the end of the list are removed.
void writeRecentFiles(const std::vector<wxString>& files, wxConfigBase& config);

std::vector<wxString> recentFilesOf(const wxFileHistory& history);
// Replaces the whole content of history by files (most recent first).
void setRecentFiles(wxFileHistory& history, const std::vector<wxString>& files);

// The menu label of entry index (0-based): "&1 /path/to/file", with any '&'
// of the path doubled so it shows as itself.
wxString recentFileLabel(size_t index, const wxString& path);

// Shows files in menu where the recent-file items stand (the items with ids
// kRecentFileFirstId..kRecentFileLastId), or the greyed placeholder when
// files is empty. A menu without such items is left alone.
void showRecentFiles(wxMenu& menu, const std::vector<wxString>& files);

}  // namespace app

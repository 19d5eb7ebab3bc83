#include "platform/app/settings_store.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <vector>

namespace app {

namespace {

wxString configHome() {
    wxString home;
    if (!wxGetEnv("XDG_CONFIG_HOME", &home) || !wxIsAbsolutePath(home))
        home = wxFileName(wxGetHomeDir(), wxEmptyString).GetPath() + "/.config";
    return home;
}

wxString fileIn(const wxString& folder, const wxString& programTitle) {
    wxFileName file(configHome(), programTitle + ".conf");
    file.AppendDir(folder);
    return file.GetFullPath();
}

// The file at path as a store: a damaged file is read as far as it goes, with no log
// messages and none of the parser's assertions (they would stop the program with a
// dialog).
std::unique_ptr<wxFileConfig> openFile(const wxString& programTitle, const wxString& path) {
    wxLogNull quiet;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    auto config = std::make_unique<wxFileConfig>(programTitle, kSettingsVendor, path, wxEmptyString,
                                                 wxCONFIG_USE_LOCAL_FILE);
    wxSetAssertHandler(assertHandler);
    config->SetUmask(0077);  // per-user: nobody else needs to read it
    return config;
}

// Every entry of group in from, its subgroups included, written into to.
void copyGroup(wxFileConfig& from, wxFileConfig& to, const wxString& group) {
    from.SetPath(group);
    wxString name;
    long index = 0;
    std::vector<wxString> entries;
    for (bool more = from.GetFirstEntry(name, index); more; more = from.GetNextEntry(name, index))
        entries.push_back(name);
    std::vector<wxString> groups;
    for (bool more = from.GetFirstGroup(name, index); more; more = from.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& entry : entries) {
        from.SetPath(group);
        const wxString value = from.Read(entry, wxString());
        to.SetPath(group);
        to.Write(entry, value);
    }
    for (const wxString& sub : groups)
        copyGroup(from, to, group.EndsWith("/") ? group + sub : group + "/" + sub);
    to.SetPath("/");
    from.SetPath("/");
}

}  // namespace

wxString settingsFilePath(const wxString& programTitle) {
    return fileIn(kSettingsFolder, programTitle);
}

wxString legacySettingsFilePath(const wxString& programTitle) {
    return fileIn(kSettingsVendor, programTitle);
}

SettingsStore::SettingsStore(const wxString& programTitle)
    : SettingsStore(programTitle, settingsFilePath(programTitle),
                    wxFileName::FileExists(settingsFilePath(programTitle))
                        ? wxString()
                        : legacySettingsFilePath(programTitle)) {}

SettingsStore::SettingsStore(const wxString& programTitle, const wxString& path,
                             const wxString& readFrom)
    : programTitle_(programTitle), path_(path) {
    read(path_);
    if (!readFrom.empty() && readFrom != path_ && wxFileName::FileExists(readFrom)) {
        const std::unique_ptr<wxFileConfig> earlier = openFile(programTitle_, readFrom);
        earlier->DisableAutoSave();
        copyGroup(*earlier, *config_, "/");
    }
}

void SettingsStore::read(const wxString& from) {
    if (config_) config_->DisableAutoSave();
    config_ = openFile(programTitle_, from);
}

void SettingsStore::reload() {
    read(path_);
}

SettingsStore::~SettingsStore() {
    // wxFileConfig would write itself out when destroyed; only flush() writes.
    config_->DisableAutoSave();
}

bool SettingsStore::flush() {
    wxLogNull quiet;
    const wxFileName file(path_);
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    // wxFileConfig writes a temporary file and renames it over the old one.
    return config_->Flush();
}

}  // namespace app

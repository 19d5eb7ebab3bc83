#include "platform/app/settings_store.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace app {

wxString settingsFilePath(const wxString& programTitle) {
    wxString home;
    if (!wxGetEnv("XDG_CONFIG_HOME", &home) || !wxIsAbsolutePath(home))
        home = wxFileName(wxGetHomeDir(), wxEmptyString).GetPath() + "/.config";
    wxFileName file(home, programTitle + ".conf");
    file.AppendDir(kSettingsVendor);
    return file.GetFullPath();
}

SettingsStore::SettingsStore(const wxString& programTitle, const wxString& path) : path_(path) {
    // A damaged file is read as far as it goes: no log messages, and none of
    // the parser's assertions (they would stop the program with a dialog).
    wxLogNull quiet;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    config_ = std::make_unique<wxFileConfig>(programTitle, kSettingsVendor, path, wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE);
    wxSetAssertHandler(assertHandler);
    config_->SetUmask(0077);  // per-user: nobody else needs to read it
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

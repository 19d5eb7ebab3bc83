#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

// The per-user settings store of a program: one wxFileConfig file per
// program, in a folder named after the vendor key all the programs share.
//
// Glossary: the program title ("Terrava") names the file; the vendor key
// "Local AppWizard-Generated Applications" names the folder; the folder lives
// in $XDG_CONFIG_HOME (or ~/.config when that is unset or relative), so tests
// point the store at a temporary folder through that variable.
namespace app {

inline constexpr char kSettingsVendor[] = "Local AppWizard-Generated Applications";

// <config home>/Local AppWizard-Generated Applications/<title>.conf
wxString settingsFilePath(const wxString& programTitle);

class SettingsStore {
public:
    // Reads the store at path; a missing or damaged file gives what could be
    // read (possibly nothing), silently. Nothing is created until flush().
    explicit SettingsStore(const wxString& programTitle)
        : SettingsStore(programTitle, settingsFilePath(programTitle)) {}
    SettingsStore(const wxString& programTitle, const wxString& path);
    ~SettingsStore();

    wxConfigBase& config() { return *config_; }
    const wxString& path() const { return path_; }

    // Writes the store to its file, creating the folder when needed; false
    // when that failed. The file is replaced in one step, never half written.
    bool flush();

private:
    wxString path_;
    std::unique_ptr<wxFileConfig> config_;
};

}  // namespace app

#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

// The per-user settings store of a program: one wxFileConfig file per
// program, $XDG_CONFIG_HOME/fieldviewers/<title>.conf (~/.config when the
// variable is unset or relative), so tests point the store at a temporary
// folder through that variable. Earlier versions kept the file in a folder
// named after the vendor key; a store that finds no file of its own reads
// that one, and its first flush() writes the new one.
namespace app {

// The vendor key the programs share; wx's own settings go under it.
inline constexpr char kSettingsVendor[] = "Local AppWizard-Generated Applications";
// The folder of the settings files, below the user's configuration folder.
inline constexpr char kSettingsFolder[] = "fieldviewers";

// <config home>/fieldviewers/<title>.conf
wxString settingsFilePath(const wxString& programTitle);
// <config home>/Local AppWizard-Generated Applications/<title>.conf, read when the
// file above is not there yet.
wxString legacySettingsFilePath(const wxString& programTitle);

// A settings file larger than this is not read (nor written over).
inline constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

class SettingsStore {
public:
    // Reads the store at path; a missing or damaged file gives what could be
    // read (possibly nothing), silently. A file that is larger than
    // kMaxSettingsBytes, cannot be read or is not a regular file (a folder) is
    // refused: the store starts empty, problem() says why, and flush() leaves
    // the file alone. Nothing is created until flush().
    explicit SettingsStore(const wxString& programTitle);
    SettingsStore(const wxString& programTitle, const wxString& path,
                  const wxString& readFrom = wxString());
    ~SettingsStore();

    wxConfigBase& config() { return *config_; }
    const wxString& path() const { return path_; }

    // Writes the store to its file, creating the folder when needed; false
    // when that failed or the file was refused. The file is replaced in one
    // step, never half written, with mode 0600 (owner only); through a link its
    // target is written and the link stays (base/file_target.h). A failure
    // leaves no temporary file.
    bool flush();
    // Why the file was refused when last read ("PATH: not read as the settings
    // file: it is larger than 1 MB ..."); empty when it was read.
    const wxString& problem() const { return problem_; }
    // Reads the file again, dropping what was not flushed: another run of the
    // program may have written it since.
    void reload();

private:
    void read(const wxString& from);

    wxString programTitle_;
    wxString path_;
    std::unique_ptr<wxFileConfig> config_;
    bool refused_ = false;
    wxString problem_;
};

}  // namespace app

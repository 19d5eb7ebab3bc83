#include "platform/app/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/file_target.h"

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

// The settings file's text, or why it is not read (a missing file is an empty one).
struct SettingsText {
    std::string text;
    std::string problem;  // empty: read
};

SettingsText readSettingsText(const wxString& path) {
    SettingsText read;
    const std::string file(path.fn_str());
    // Without blocking: a pipe named like the file would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            read.problem = std::string("it cannot be read: ") + std::strerror(errno);
        return read;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.problem = std::string("it cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        read.problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxSettingsBytes) {
        read.problem = "it is larger than 1 MB (" + std::to_string(status.st_size) + " bytes)";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                read.problem = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            read.text.append(buffer, static_cast<std::size_t>(n));
            if (read.text.size() > kMaxSettingsBytes) {
                read.problem = "it is larger than 1 MB";
                break;
            }
        }
    }
    ::close(fd);
    if (!read.problem.empty()) read.text.clear();
    return read;
}

// A store of text: a damaged file is read as far as it goes, with no log messages and
// none of the parser's assertions (they would stop the program with a dialog).
std::unique_ptr<wxFileConfig> storeOf(const std::string& text) {
    wxLogNull quiet;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    wxMemoryInputStream in(text.data(), text.size());
    auto config = std::make_unique<wxFileConfig>(in, wxConvAuto());
    wxSetAssertHandler(assertHandler);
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
    if (!refused_ && !readFrom.empty() && readFrom != path_ && wxFileName::FileExists(readFrom)) {
        // An earlier file that cannot be read gives nothing.
        const SettingsText earlier = readSettingsText(readFrom);
        if (earlier.problem.empty()) copyGroup(*storeOf(earlier.text), *config_, "/");
    }
}

void SettingsStore::read(const wxString& from) {
    const SettingsText text = readSettingsText(from);
    refused_ = !text.problem.empty();
    problem_.clear();
    if (refused_) {
        problem_ = from + ": not read as the settings file: " + wxString::FromUTF8(text.problem) +
                   ". The program goes on with its default settings and leaves the file as it is.";
    }
    config_ = storeOf(text.text);
}

void SettingsStore::reload() {
    read(path_);
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::flush() {
    if (refused_) return false;  // the file the user has stays as it is
    wxLogNull quiet;
    const wxFileName file(path_);
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    wxMemoryOutputStream out;
    if (!config_->Save(out, wxConvUTF8)) return false;
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    // Per-user: nobody else needs to read it. A link stays a link.
    return base::replaceFile(std::string(path_.fn_str()), text, 0600).empty();
}

}  // namespace app

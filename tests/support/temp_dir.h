#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of name inside the folder (nothing is created).
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes text (bytes as given) to name inside the folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// A fresh folder that is the user's configuration folder (XDG_CONFIG_HOME) while the
// object lives: the programs keep their settings in it. The variable gets its earlier
// value back when the object goes, so no later run writes into the removed folder (and
// makes it again).
class ScopedConfigHome : public TempDir {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();

private:
    bool hadValue_ = false;
    std::string previous_;
};

// The whole content of a file, bytes as they are; "" when it cannot be read.
std::string readFile(const std::string& path);

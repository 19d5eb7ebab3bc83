/*
 * Makes scratch folders for tests, points XDG_CONFIG_HOME at one, and writes and reads files byte
 * for byte.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fieldview-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real name; on failure path_
    // stays empty.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ScopedConfigHome::ScopedConfigHome() {
    if (const char* value = std::getenv("XDG_CONFIG_HOME")) {
        hadValue_ = true;
        previous_ = value;
    }
    setenv("XDG_CONFIG_HOME", path().c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome() {
    // Runs before the base destructor removes the folder; hadValue_ tells an unset variable from
    // an empty one.
    if (hadValue_)
        setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string path = file(name);
    // The temporary stream closes as this statement ends, before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

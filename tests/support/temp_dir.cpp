/*
 * Makes and removes a uniquely named folder, and reads and writes whole files in binary mode so
 * that bytes stay unchanged.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fieldview-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string path = file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

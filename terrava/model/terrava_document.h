#pragma once

#include <string>
#include <string_view>

#include "terrava/model/grid_function.h"
#include "terrava/model/grid_limits.h"

// The document of Terrava without any window framework: the one grid
// function and what loading a file does to it. The desktop document wraps
// it; the headless export uses it directly.
namespace terrava {

// The reason given for a file of zero bytes, which holds no function.
inline constexpr const char* kEmptyFile = "The file is empty.";

struct LoadResult {
    bool ok = false;
    std::string reason;  // "Wrong file format!", kEmptyFile, or why the file cannot be read
};

class TerravaDocument {
public:
    // Starts with the built-in sample.
    TerravaDocument();

    GridFunction grid;
    bool freshlyLoaded = false;  // set by a successful load; the view clears it

    // Reads the named data file. On success the new function replaces the
    // old one (map images absent until the view's next initial update) and
    // freshlyLoaded is set; on failure nothing changes.
    LoadResult openFile(const std::string& path);
    // The same for a file's contents already in memory, with the reader's limits.
    LoadResult loadText(std::string_view text, const GridLimits& limits = {});
    // A new document keeps the function it has; there is nothing to reset.
    void newDocument() {}
};

}  // namespace terrava

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "terrava/model/grid_function.h"
#include "terrava/model/grid_limits.h"

// The document of Terrava without any window framework: the one grid
// function and what loading a file does to it. The desktop document wraps
// it; the headless export uses it directly.
//
// Glossary:
//   change   - the function was replaced by a file's (Loaded), or a new
//              document was started, which keeps the function (Renewed);
//              either way the views re-initialise.
//   observer - the one listener told of every change (the view layer).
namespace terrava {

// The reason given for a file of zero bytes, which holds no function.
inline constexpr const char* kEmptyFile = "The file is empty.";
// The reason given for a file that cannot be opened or read.
inline constexpr const char* kCannotRead = "Cannot read the file.";

struct LoadResult {
    bool ok = false;
    // The first line of the message: "Wrong file format!", kEmptyFile,
    // kCannotRead, or a size beyond the limits.
    std::string reason;
    int line = 0;        // where in the file the problem lies (1 = first line); 0: not one line
    std::string detail;  // what was expected there, or why the file cannot be read; may be empty
};

// The message box text: the reason, and below it the file, the line and the
// detail: "Wrong file format!\nFILE: line N: detail".
std::string messageBoxText(const LoadResult& result, std::string_view file);
// One line for the command line: "FILE: Wrong file format! line N: detail".
std::string commandLineText(const LoadResult& result, std::string_view file);

enum class DocumentChange {
    Loaded,   // a file's function replaced the old one
    Renewed,  // a new document: the function stays, the views start afresh
};

class TerravaDocument {
public:
    using Observer = std::function<void(DocumentChange)>;

    // Starts with the built-in sample.
    TerravaDocument();

    GridFunction grid;
    bool freshlyLoaded = false;  // set by a successful load; the view clears it

    // The observer is told every change, after it is made; it may be empty.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Reads the named data file. On success the new function replaces the
    // old one (map images absent until the view's next initial update),
    // freshlyLoaded is set and the observer hears Loaded; on failure nothing
    // changes and nobody is told.
    LoadResult openFile(const std::string& path);
    // The same for a file's contents already in memory, with the reader's limits.
    LoadResult loadText(std::string_view text, const GridLimits& limits = {});
    // A new document keeps the function it has; the observer hears Renewed.
    void newDocument();

private:
    void notify(DocumentChange change) const {
        if (observer_) observer_(change);
    }

    Observer observer_;
};

}  // namespace terrava

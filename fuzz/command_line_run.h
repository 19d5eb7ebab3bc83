#pragma once
// What the command-line targets share: the input bytes as an argument vector and an input
// file, a fresh folder for every run that the program's relative paths land in, and the
// checks on what a run leaves behind.
//
// Input layout: the bytes before the first 0x01 byte are the arguments, split at every
// line break or NUL byte (so an empty argument is two separators in a row); the bytes after
// it are the contents of a file named "in" in the run's folder. An argument (or the value of
// "--option=value") of the form "@name" is replaced by the path of a copy of the example
// file examples/name, made once per process in a read-only folder.
//
// A run happens inside its own folder (the working directory for the run), removed
// afterwards; an output or operand that names a path outside it (any '/', or "..") is not
// run, so that no input can make the program write elsewhere.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/frame_options.h"
#include "platform/cli/option_parser.h"
#include "platform/raster/raster_reader.h"

namespace fuzz {

namespace fs = std::filesystem;

// The process-wide folders: one for the example copies, one that holds each run's folder.
struct Folders {
    fs::path root;      // the process's own folder under the system's temporary folder
    fs::path examples;  // read-only copies of examples/
    fs::path home;      // the working directory before any run
};

inline Folders& folders() {
    static Folders f = [] {
        Folders made;
        std::string pattern = (fs::temp_directory_path() / "fieldview-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        made.root = pattern;
        made.examples = made.root / "examples";
        made.home = fs::current_path();
        fs::create_directory(made.examples);
        for (const auto& entry : fs::directory_iterator(FIELDVIEW_SOURCE_DIR "/examples")) {
            if (!entry.is_regular_file()) continue;
            const fs::path copy = made.examples / entry.path().filename();
            fs::copy_file(entry.path(), copy);
            fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read);
        }
        fs::permissions(made.examples, fs::perms::owner_read | fs::perms::owner_exec);
        // The folder goes when the process ends normally (a finding leaves it for a look).
        std::atexit([] {
            std::error_code ignored;
            fs::permissions(folders().examples, fs::perms::owner_all, ignored);
            for (const auto& entry : fs::directory_iterator(folders().examples, ignored)) {
                fs::permissions(entry.path(), fs::perms::owner_all, ignored);
            }
            fs::current_path(folders().home, ignored);
            fs::remove_all(folders().root, ignored);
        });
        return made;
    }();
    return f;
}

// The standard output of the process goes to /dev/null once: "-" outputs write there.
inline void silenceStandardOutput() {
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null == nullptr) std::abort();
    std::fflush(stdout);
    if (dup2(fileno(null), STDOUT_FILENO) < 0) std::abort();
    std::fclose(null);
}

struct Input {
    std::vector<std::string> arguments;  // without the program name
    bool hasFile = false;
    std::string file;  // the contents of "in"
};

inline std::string exampleOrSelf(const std::string& text) {
    if (text.size() < 2 || text[0] != '@' || text.find('/') != std::string::npos) return text;
    const fs::path copy = folders().examples / text.substr(1);
    std::error_code error;  // a name too long for the system is no example either
    return fs::exists(copy, error) ? copy.string() : text;
}

inline Input splitInput(const std::uint8_t* data, std::size_t size) {
    Input input;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = bytes.find('\x01');
    const std::string_view arguments = bytes.substr(0, marker);
    if (marker != std::string_view::npos) {
        input.hasFile = true;
        input.file = std::string(bytes.substr(marker + 1));
    }
    if (!arguments.empty()) {
        std::string current;
        for (const char c : arguments) {
            if (c == '\n' || c == '\0') {
                input.arguments.push_back(current);
                current.clear();
            } else {
                current.push_back(c);
            }
        }
        input.arguments.push_back(current);
    }
    for (std::string& argument : input.arguments) {
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string::npos) {
            argument = argument.substr(0, equals + 1) + exampleOrSelf(argument.substr(equals + 1));
        } else {
            argument = exampleOrSelf(argument);
        }
    }
    return input;
}

// argv for the program: its name, then the arguments; valid while input lives.
inline std::vector<const char*> argumentVector(const char* program, const Input& input) {
    std::vector<const char*> argv{program};
    for (const std::string& argument : input.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return argv;
}

// An output name that stays inside the run's folder: no '/', not "..". "-" and "" are fine.
inline bool staysInside(const std::string& path) {
    return path.find('/') == std::string::npos && path != "..";
}

// An operand may also name an example copy.
inline bool readableOperand(const std::string& path) {
    return staysInside(path) || fs::path(path).parent_path() == folders().examples;
}

// The frames a --frames run may write into the run's folder (the run's folder must be
// entered): the pattern's names of the chosen steps of file; none when it does not open as
// a raster; nothing (skip the input) when the names leave the folder or there are more than
// most.
inline std::optional<std::vector<std::string>> frameNames(const cli::FramePattern& pattern,
                                                          const cli::FrameRange& range,
                                                          const std::string& file,
                                                          const raster::RasterRequest& request,
                                                          std::size_t most) {
    if (!staysInside(pattern.name(1))) return std::nullopt;
    std::vector<std::string> names;
    raster::RasterSource source;
    if (!source.open(file, request).ok) return names;
    std::string why;
    const std::vector<int> steps = cli::framesOf(range, source.bandCount(), why);
    if (steps.size() > most) return std::nullopt;
    for (const int k : steps) names.push_back(pattern.name(k));
    return names;
}

// The run's folder: created and entered on construction, left and removed on destruction.
class RunFolder {
public:
    explicit RunFolder(const Input& input) : hasFile_(input.hasFile) {
        std::string pattern = (folders().root / "run-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        fs::current_path(path_);
        if (input.hasFile) {
            std::ofstream("in", std::ios::binary) << input.file;
        }
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::current_path(folders().home, ignored);
        // A run may have left anything, read-only files and folders included.
        for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        }
        fs::remove_all(path_, ignored);
    }
    bool holdsInput() const { return hasFile_; }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The names of the folder's entries, the input file "in" excluded.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (!hasFile_ || name != "in") names.insert(name);
        }
        return names;
    }

private:
    fs::path path_;
    bool hasFile_;
};

// What every run must leave: a known exit status; a message on the error stream for every
// status but 0, beginning with the program's name; after a failure no file but "in"; after
// a success every named output file (and nothing else).
inline void checkRun(std::string_view program, int status, const std::string& err,
                     const RunFolder& folder, const std::vector<std::string>& outputs) {
    if (status != 0 && status != 1 && status != 2) {
        std::fprintf(stderr, "exit status %d\n", status);
        std::abort();
    }
    // --frames' progress lines ("frame 2/5") may come before the message.
    std::string_view said = err;
    while (said.starts_with("frame ") && said.find('\n') != std::string_view::npos)
        said.remove_prefix(said.find('\n') + 1);
    if (status != 0 && !said.starts_with(std::string(program) + ": ")) {
        std::fprintf(stderr, "exit status %d without a message: '%s'\n", status, err.c_str());
        std::abort();
    }
    const std::set<std::string> left = folder.entries();
    std::set<std::string> expected;
    if (status == 0) {
        for (const std::string& output : outputs) {
            if (output != "-" && !(output == "in" && folder.holdsInput())) expected.insert(output);
        }
    }
    if (left != expected) {
        std::fprintf(stderr, "exit status %d, the run's folder holds:", status);
        for (const std::string& name : left) std::fprintf(stderr, " '%s'", name.c_str());
        std::fprintf(stderr, "\nexpected:");
        for (const std::string& name : expected) std::fprintf(stderr, " '%s'", name.c_str());
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

// A memory stream for a FILE* error output; text() is what was written so far.
class MemoryFile {
public:
    MemoryFile() {
        file_ = open_memstream(&buffer_, &size_);
        if (file_ == nullptr) std::abort();
    }
    ~MemoryFile() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(buffer_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* get() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

private:
    std::FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace fuzz

#pragma once
// The one way the programs create an output file: a new file only (an existing
// file is never overwritten), "-" for the standard output, and a file that was not
// completed is removed again, so a failure never leaves half a file behind.

#include <cstdio>
#include <string>

namespace cli {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the file if it was created and not committed.
    ~OutputFile();

    // Claims path: creates it exclusively, or takes the standard output for "-".
    // On failure, reason is "cannot write 'PATH': the file already exists" or
    // "cannot write 'PATH': <system reason>".
    bool create(const std::string& path, std::string& reason);

    std::FILE* stream() const { return stream_; }
    const std::string& path() const { return path_; }
    bool isStandardOutput() const { return standardOutput_; }

    // "cannot write 'PATH': why", for a failure of the caller's own writing.
    std::string failureText(const std::string& why) const;

    // Flushes and closes; on a write or close error the file is removed and reason
    // says why ("cannot write 'PATH': <system reason>").
    bool commit(std::string& reason);

private:
    std::string path_;
    std::FILE* stream_ = nullptr;
    bool standardOutput_ = false;
    bool committed_ = false;
};

}  // namespace cli

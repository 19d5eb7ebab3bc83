#pragma once
// The one way the programs create an output file: a new file only (an existing file is
// never overwritten), "-" for the standard output. A name that is a symbolic link writes
// its target, which must not exist yet; the link stays (base/file_target.h). The content goes to a
// temporary file in the same folder, which takes the file's name only once it is complete; a
// failure, any signal that ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// SIGALRM, SIGXFSZ, a fault, ..., the real-time signals) or an output never committed
// removes the temporary file. So a run that fails or is stopped leaves no half file
// behind, neither at the name asked for nor beside it.
//
// A write error on the standard output (a full disk, a reader that has gone, as in
// "| head -1") is an error like any other: see reportBrokenPipes and
// finishStandardOutput.

#include <cstdio>
#include <initializer_list>
#include <string>

namespace cli {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file if the output was not committed.
    ~OutputFile();

    // Opens the temporary file for path, or takes the standard output for "-". Fails
    // at once, with nothing created, when path names an existing file. On failure,
    // reason is "cannot write 'PATH': the file already exists" or
    // "cannot write 'PATH': <system reason>".
    bool create(const std::string& path, std::string& reason);

    std::FILE* stream() const { return stream_; }
    const std::string& path() const { return path_; }
    bool isStandardOutput() const { return standardOutput_; }

    // "cannot write 'PATH': why", for a failure of the caller's own writing.
    std::string failureText(const std::string& why) const;

    // Flushes and closes the temporary file and gives it the output's name, which must
    // still be free. On a write, close or naming error the temporary file is removed
    // and reason says why ("cannot write 'PATH': <system reason>").
    bool commit(std::string& reason);

    // Removes a committed file again (when a later output of the same run failed).
    void withdraw();

private:
    std::string path_;
    std::string targetPath_;  // the file written: path_, or the target of its links
    std::string temporaryPath_;
    std::FILE* stream_ = nullptr;
    bool standardOutput_ = false;
    bool committed_ = false;
    int signalSlot_ = -1;  // where the signal handler finds temporaryPath_; -1: nowhere
};

// Commits every output in order; when one fails, those committed before it are
// withdrawn, so a run keeps either all of its outputs or none.
bool commitAll(std::initializer_list<OutputFile*> outputs, std::string& reason);

// Flushes stream and says whether everything written to it arrived; why: the system's
// reason when it is known ("No space left on device", "Broken pipe").
bool streamWritten(std::FILE* stream, std::string& why);

// The end of a program's run: when the standard output could not be written, says so
// on the standard error ("PROGRAM: cannot write the standard output: why") and turns
// a status of 0 into 1; any other status stays (that run has said why it failed).
int finishStandardOutput(const std::string& program, int status);

// A write to a pipe whose reader has gone then fails with EPIPE, an error the run
// reports with status 1, instead of ending the program by SIGPIPE. Leaves a SIGPIPE
// disposition the program was started with (ignored, or a handler) as it is.
void reportBrokenPipes();

// Whether two output names stand for the same file: both "-", or one file however
// written ("y.png", "./y.png", a link to it).
bool sameOutput(const std::string& a, const std::string& b);

}  // namespace cli

#include "platform/cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include "platform/base/file_target.h"
#include "platform/cli/option_parser.h"

namespace cli {
namespace {

std::string cannotWrite(const std::string& path, const std::string& why) {
    return "cannot write '" + path + "': " + why;
}

// The temporary files open now, for the signal handler. A slot holds the path's
// characters, owned by its OutputFile until the slot is given back.
constexpr int kSignalSlots = 16;
std::atomic<const char*> gTemporaryFiles[kSignalSlots];
// Every signal whose default ends the program (with or without a core); the real-time
// signals as well, below.
constexpr int kRemovingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Removes the files, then lets the signal end the program as it would have: raised
// again with its default action, it is delivered when the handler returns (a fault
// that is not raised happens again at once, and ends the program the same way).
extern "C" void removeTemporaryFilesAndDie(int signal) {
    for (std::atomic<const char*>& slot : gTemporaryFiles) {
        if (const char* path = slot.exchange(nullptr)) ::unlink(path);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignal(int signal) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction removing {};
    removing.sa_handler = removeTemporaryFilesAndDie;
    sigemptyset(&removing.sa_mask);
    ::sigaction(signal, &removing, nullptr);
}

// The handler goes only where a signal would end the program anyway: a disposition
// the program chose itself (ignored, or its own handler) stays.
void installSignalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : kRemovingSignals) removeOnSignal(signal);
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) removeOnSignal(signal);
    });
}

int takeSignalSlot(const char* path) {
    installSignalHandlers();
    for (int k = 0; k < kSignalSlots; ++k) {
        const char* empty = nullptr;
        if (gTemporaryFiles[k].compare_exchange_strong(empty, path)) return k;
    }
    return -1;  // more outputs open than slots: that file is left to the destructor
}

void giveBackSignalSlot(int& slot) {
    if (slot >= 0) gTemporaryFiles[slot].store(nullptr);
    slot = -1;
}

// Creates "FOLDER/.NAME.XXXXXX.part" beside path, readable as a new file would be.
int openTemporaryBeside(const std::string& path, std::string& temporary) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        std::string name(1, '.');
        name.append(target.filename().string()).append(1, '.').append(suffix).append(".part");
        temporary = (folder / name).string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives temporary the name path unless a file already has it: the two steps of a
// check and a rename would leave a moment in which a new file could be replaced.
int placeWithoutReplacing(const std::string& temporary, const std::string& path) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A hard link fails on an existing name, and where the file system has none of
    // either the file cannot be placed safely.
    if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

OutputFile::~OutputFile() {
    if (stream_ == nullptr || standardOutput_ || committed_) return;
    std::fclose(stream_);
    ::unlink(temporaryPath_.c_str());
    giveBackSignalSlot(signalSlot_);
}

bool OutputFile::create(const std::string& path, std::string& reason) {
    if (stream_ != nullptr) {
        reason = cannotWrite(path, "an output is already open");
        return false;
    }
    if (path == "-") {
        path_ = path;
        stream_ = stdout;
        standardOutput_ = true;
        return true;
    }
    // A taken name stops the run before anything is computed; commit checks again. A
    // link's target is the file written (base/file_target.h).
    const base::FileTarget target = base::fileTarget(path);
    if (!target.ok) {
        reason = cannotWrite(path, target.why);
        return false;
    }
    if (target.exists) {
        reason = cannotWrite(path, "the file already exists");
        return false;
    }
    std::string temporary;
    const int fd = openTemporaryBeside(target.path, temporary);
    if (fd < 0) {
        reason = cannotWrite(path, std::strerror(errno));
        return false;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        reason = cannotWrite(path, std::strerror(errno));
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    path_ = path;
    targetPath_ = target.path;
    temporaryPath_ = std::move(temporary);
    stream_ = stream;
    signalSlot_ = takeSignalSlot(temporaryPath_.c_str());
    return true;
}

std::string OutputFile::failureText(const std::string& why) const {
    return cannotWrite(path_, why);
}

bool OutputFile::commit(std::string& reason) {
    if (stream_ == nullptr || committed_) {
        reason = cannotWrite(path_, "the file is not open");
        return false;
    }
    const bool failed = std::ferror(stream_) != 0;
    if (standardOutput_) {
        committed_ = true;
        std::string why;
        if (!streamWritten(stream_, why) || failed) {
            reason = cannotWrite(path_, "the standard output could not be written (" + why + ")");
            return false;
        }
        return true;
    }
    errno = 0;
    const bool flushed = std::fflush(stream_) == 0;
    int error = errno;
    const bool closed = std::fclose(stream_) == 0;
    if (error == 0) error = errno;
    stream_ = nullptr;
    int placed = 0;
    if (flushed && closed && !failed) placed = placeWithoutReplacing(temporaryPath_, targetPath_);
    if (!flushed || !closed || failed || placed != 0) {
        ::unlink(temporaryPath_.c_str());
        giveBackSignalSlot(signalSlot_);
        if (placed == EEXIST) {
            reason = cannotWrite(path_, "the file already exists");
        } else {
            const int why = placed != 0 ? placed : error;
            reason = cannotWrite(path_, why != 0 ? std::strerror(why) : "a write failed");
        }
        return false;
    }
    giveBackSignalSlot(signalSlot_);
    committed_ = true;
    return true;
}

void OutputFile::withdraw() {
    if (!committed_ || standardOutput_) return;
    ::unlink(targetPath_.c_str());
    committed_ = false;
}

bool streamWritten(std::FILE* stream, std::string& why) {
    errno = 0;
    const bool flushed = std::fflush(stream) == 0;
    const int error = errno;
    if (flushed && std::ferror(stream) == 0) return true;
    why = !flushed && error != 0 ? std::strerror(error) : "a write failed";
    return false;
}

int finishStandardOutput(const std::string& program, int status) {
    std::string why;
    // A run that failed has said why already.
    if (streamWritten(stdout, why) || status != kExitOk) return status;
    std::fprintf(stderr, "%s: cannot write the standard output: %s\n", program.c_str(),
                 why.c_str());
    return kExitFailure;
}

void reportBrokenPipes() {
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

bool commitAll(std::initializer_list<OutputFile*> outputs, std::string& reason) {
    for (auto output = outputs.begin(); output != outputs.end(); ++output) {
        if ((*output)->stream() == nullptr || (*output)->commit(reason)) continue;
        for (auto earlier = outputs.begin(); earlier != output; ++earlier) (*earlier)->withdraw();
        return false;
    }
    return true;
}

bool sameOutput(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == "-" || b == "-") return a == b;
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    // Made absolute first: a relative name with no existing folder in it ("y.png") would
    // otherwise stay as written while "./y.png" gains the working folder.
    const auto resolved = [&error](const std::string& name) {
        const std::filesystem::path whole = std::filesystem::absolute(name, error);
        return error ? whole : std::filesystem::weakly_canonical(whole, error);
    };
    const std::filesystem::path first = resolved(a);
    if (error) return a == b;
    const std::filesystem::path second = resolved(b);
    if (error) return a == b;
    return first == second;
}

}  // namespace cli

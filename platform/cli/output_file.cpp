#include "platform/cli/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {
namespace {

std::string cannotWrite(const std::string& path, const std::string& why) {
    return "cannot write '" + path + "': " + why;
}

}  // namespace

OutputFile::~OutputFile() {
    if (stream_ == nullptr || standardOutput_ || committed_) return;
    std::fclose(stream_);
    ::unlink(path_.c_str());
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
    // O_EXCL makes claiming the name and creating the file one step, so a file that
    // appears between a check and the open can never be overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason =
            cannotWrite(path, errno == EEXIST ? "the file already exists" : std::strerror(errno));
        return false;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        reason = cannotWrite(path, std::strerror(errno));
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    path_ = path;
    stream_ = stream;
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
        if (std::fflush(stream_) != 0 || failed) {
            reason = cannotWrite(path_, "the standard output could not be written");
            return false;
        }
        return true;
    }
    errno = 0;
    const bool closed = std::fclose(stream_) == 0;
    const int error = errno;
    stream_ = nullptr;
    if (!closed || failed) {
        ::unlink(path_.c_str());
        reason = cannotWrite(path_, error != 0 ? std::strerror(error) : "a write failed");
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace cli

/*
 * Points descriptor 2 at a temporary file and restores the saved one on destruction, so text()
 * only has to read that file.
 */
#include "tests/support/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

StandardErrorCapture::StandardErrorCapture() {
    char name[] = "/tmp/stderr_capture_XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return;
    path_ = name;
    // Text buffered before the capture has to reach the old target, not the file.
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(fd, 2);
    ::close(fd);
}

StandardErrorCapture::~StandardErrorCapture() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    if (!path_.empty()) ::unlink(path_.c_str());
}

std::string StandardErrorCapture::text() const {
    std::fflush(stderr);
    return path_.empty() ? std::string() : readFile(path_);
}

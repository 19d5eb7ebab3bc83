#pragma once

#include <string>

// Catches what this process writes to its standard error (file descriptor 2) while the
// object lives, for tests of messages that go there.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Everything written so far.
    std::string text() const;

private:
    int saved_ = -1;
    std::string path_;
};

#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/base/progress.h"

// How far a long export has come, on standard error: "drawing: 40%", written over itself
// on one line, only once the work has run past a second (a quick export writes nothing) and
// only when standard error is a terminal (a log of a batch run gets no lines of progress).
// The line is ended when the work ends, so what follows on standard error starts a line.
namespace cli {

class ProgressLine {
public:
    // Writes to err only when shown; after delay seconds.
    ProgressLine(std::FILE* err, std::string what, bool shown, double delay = 1.0);
    ~ProgressLine() { finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The share done after seconds since the work began; a line when the whole percent
    // changed since the last one.
    void show(double fraction, double seconds);
    // The same, seconds counted from this object's making.
    void show(double fraction);
    // Ends the line, if one was written.
    void finish();

private:
    std::FILE* err_;
    std::string what_;
    bool shown_;
    double delay_;
    int percent_ = -1;  // the last written, -1 none
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The progress of one export's drawing: the levels' loops on this thread report to it while
// it lives, and it shows them as a ProgressLine on err when err is a terminal. Nothing
// cancels it: a signal ends the program (and removes the outputs not yet written).
class ExportProgress {
public:
    explicit ExportProgress(std::FILE* err);

private:
    base::Progress progress_;
    ProgressLine line_;
    base::ProgressScope scope_;
};

}  // namespace cli

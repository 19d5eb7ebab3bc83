/*
 * Writes a percentage over itself on one line of a stream and ends that line once. percent_ ties
 * the calls together: it holds the last percent written, and -1 means that no line is open.
 */
#include "platform/cli/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace cli {

ProgressLine::ProgressLine(std::FILE* err, std::string what, bool shown, double delay)
    : err_(err), what_(std::move(what)), shown_(shown && err != nullptr), delay_(delay) {}

void ProgressLine::show(double fraction, double seconds) {
    if (!shown_ || seconds < delay_) return;
    // Rounded down, so 0.999 still shows 99%.
    const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    if (percent == percent_) return;
    percent_ = percent;
    std::fprintf(err_, "\r%s: %d%%", what_.c_str(), percent);
    std::fflush(err_);
}

void ProgressLine::show(double fraction) {
    show(fraction,
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
}

void ProgressLine::finish() {
    if (percent_ < 0) return;
    percent_ = -1;
    std::fputc('\n', err_);
    std::fflush(err_);
}

// The callback uses line_, which is declared before scope_ and so is built earlier and destroyed
// later.
ExportProgress::ExportProgress(std::FILE* err)
    : line_(err, "drawing", err != nullptr && ::isatty(::fileno(err)) == 1),
      scope_(progress_, [this](double fraction) { line_.show(fraction); }) {}

}  // namespace cli

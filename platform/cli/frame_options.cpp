/*
 * Turns the texts of a frame name pattern and of a step range into checked values, and these into
 * file names and step numbers. The two parse functions return nothing for bad text and put the
 * reason in why. framesOf applies the limit that needs the number of steps, so it comes after
 * parsing.
 */
#include "platform/cli/frame_options.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/base/c_number.h"
#include "platform/gdi/vector/picture_export.h"

namespace cli {
namespace {

// "'TEXT'" followed by what is wrong with it.
std::string quotedWith(std::string_view text, std::string_view what) {
    std::string quoted;
    quoted.reserve(text.size() + what.size() + 2);
    quoted += '\'';
    quoted.append(text.data(), text.size());
    quoted += '\'';
    quoted.append(what.data(), what.size());
    return quoted;
}

}  // namespace

std::string FramePattern::name(int k) const {
    // parseFramePattern allows a width of at most 20 and an int needs at most 11 characters, so 32
    // is enough.
    char number[32];
    if (zeroPadded) {
        std::snprintf(number, sizeof number, "%0*d", width, k);
    } else {
        std::snprintf(number, sizeof number, "%*d", width, k);
    }
    return before + number + after;
}

std::optional<FramePattern> parseFramePattern(std::string_view text, std::string& why) {
    FramePattern pattern;
    int conversions = 0;
    std::string* part = &pattern.before;
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (text[n] != '%') {
            *part += text[n];
            continue;
        }
        if (n + 1 < text.size() && text[n + 1] == '%') {
            *part += '%';
            ++n;
            continue;
        }
        // For "%04d" the first 0 sets zero and the 4 becomes the width, so step 7 is named 0007.
        std::size_t at = n + 1;
        bool zero = false;
        if (at < text.size() && text[at] == '0') zero = true, ++at;
        int width = 0;
        // Stopping once width reaches 100 keeps a long row of digits from overflowing; the test
        // below then refuses it.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && width < 100)
            width = width * 10 + (text[at++] - '0');
        if (at >= text.size() || text[at] != 'd' || width > 20) {
            why = quotedWith(text,
                             ": a frame name takes one %d (or %04d) for the step's number, and %% "
                             "for a percent sign");
            return std::nullopt;
        }
        pattern.width = width;
        pattern.zeroPadded = zero;
        part = &pattern.after;
        ++conversions;
        n = at;
    }
    if (conversions != 1) {
        why =
            quotedWith(text, ": a frame name takes exactly one %d (or %04d) for the step's number");
        return std::nullopt;
    }
    // The extension is judged on a finished name, here that of step 1, since the pattern itself
    // still holds the conversion.
    if (!gdi::pictureFormatOf(pattern.name(1))) {
        why = gdi::unknownPictureFormatText(std::string(text));
        return std::nullopt;
    }
    return pattern;
}

std::optional<FrameRange> parseFrameRange(std::string_view text, std::string& why) {
    // Set in advance for all the early returns below, and cleared only on success.
    why = quotedWith(text, " (expected A:B or A:B:S: steps from 1, A not above B, S from 1)");
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(':', first + 1);
    const std::string_view a = text.substr(0, first);
    const std::string_view b = text.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    long from = 0, to = 0, by = 1;
    if (!base::parseInteger(a, from) || from < 1 || from > INT_MAX) return std::nullopt;
    // An empty B leaves to at 0, which framesOf reads as the last step. A written 0 is refused,
    // because from is at least 1.
    if (!b.empty() && (!base::parseInteger(b, to) || to < from || to > INT_MAX))
        return std::nullopt;
    if (second != std::string_view::npos &&
        (!base::parseInteger(text.substr(second + 1), by) || by < 1 || by > INT_MAX))
        return std::nullopt;
    why.clear();
    return FrameRange{static_cast<int>(from), static_cast<int>(to), static_cast<int>(by)};
}

std::vector<int> framesOf(const FrameRange& range, int count, std::string& why) {
    std::vector<int> frames;
    if (range.first > count) {
        why = "--frame-range starts at step " + std::to_string(range.first) + ", and there " +
              (count == 1 ? "is 1 step" : "are " + std::to_string(count) + " steps");
        return frames;
    }
    const int last = range.last == 0 ? count : std::min(range.last, count);
    // With 10 steps, 2:20:3 has last cut to 10 and gives 2, 5, 8.
    for (long k = range.first; k <= last; k += range.stride) frames.push_back(static_cast<int>(k));
    return frames;
}

}  // namespace cli

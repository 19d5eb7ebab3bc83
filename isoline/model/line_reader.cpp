/*
 * Cuts a stream into lines of at most 99 characters, read ahead in blocks. A line that lies whole
 * in the block is kept as a pointer and copied by text() on demand; next() assembles any other in
 * buffer across refills. wholeLines() shows the held whole lines without passing them, and
 * skipWholeLines() then moves on. Both ways of reading share position and blockEnd, the bounds of
 * the unread bytes, so they can be mixed.
 */
#include "isoline/model/line_reader.h"

#include <algorithm>
#include <cstring>

namespace isoline {

namespace {
constexpr std::size_t blockSize = std::size_t{1} << 18;
}

LineReader::LineReader(std::streambuf& source) : source(source), readSize(blockSize) {}

bool LineReader::refill() {
    if (block.empty()) {
        block.resize(blockSize);
    }
    const std::streamsize got =
        source.sgetn(block.data(), static_cast<std::streamsize>(std::min(readSize, block.size())));
    // The old block is overwritten, so call this only with nothing unread. After a failed read
    // both pointers meet and held() is 0.
    position = block.data();
    blockEnd = position + (got > 0 ? got : 0);
    return got > 0;
}

// Passes over the character after a carriage return, whatever it is.
void LineReader::skipOne() {
    if (position != blockEnd || refill()) {
        ++position;
    }
}

const char* LineReader::text() const {
    if (!copied) {
        std::memcpy(buffer, lineStart, static_cast<std::size_t>(lineLength));
        buffer[lineLength] = '\0';
        copied = true;
    }
    return buffer;
}

bool LineReader::next() {
    // The common case: the whole line and its line end within the block.
    if (position != blockEnd) {
        const std::size_t left = static_cast<std::size_t>(blockEnd - position);
        const char* limit = position + (left < std::size_t{kMaxLineLength} ? left : kMaxLineLength);
        const char* p = position;
        while (p != limit && *p != '\n' && *p != '\r') {
            ++p;
        }
        // A carriage return as the block's last byte goes the slow way, since the character after
        // it must be passed over too. So does a line that reaches the limit, whose line end may
        // still follow.
        if (p != limit && (*p == '\n' || p + 1 != blockEnd)) {
            lineStart = position;
            lineLength = static_cast<int>(p - position);
            position = p + (*p == '\r' ? 2 : 1);
            copied = false;
            ++number;
            return true;
        }
    }
    int length = 0;
    for (;;) {
        if (position == blockEnd && !refill()) {
            if (length == 0) {
                return false;
            }
            break;
        }
        // Carries over between blocks: 60 characters from the last block leave room for 39.
        const std::size_t room = static_cast<std::size_t>(kMaxLineLength - length);
        const std::size_t left = static_cast<std::size_t>(blockEnd - position);
        const char* limit = position + (left < room ? left : room);
        const char* p = position;
        while (p != limit && *p != '\n' && *p != '\r') {
            ++p;
        }
        std::memcpy(buffer + length, position, static_cast<std::size_t>(p - position));
        length += static_cast<int>(p - position);
        position = p;
        if (p != limit) {
            ++position;
            if (*p == '\r') {
                skipOne();
            }
            break;
        }
        if (length == kMaxLineLength) {
            // A line of exactly kMaxLineLength characters still ends at its own line end.
            if (position != blockEnd || refill()) {
                const char after = *position;
                // Without this, 99 characters and a line feed would read as a line and then an
                // empty one. Any other character stays unread and starts the next line.
                if (after == '\n' || after == '\r') {
                    ++position;
                    if (after == '\r') {
                        skipOne();
                    }
                }
            }
            break;
        }
    }
    buffer[length] = '\0';
    lineStart = buffer;
    lineLength = length;
    copied = true;
    ++number;
    return true;
}

std::string_view LineReader::wholeLines(std::size_t size) {
    // At least 1, as a request for 0 bytes would look like the end of the input.
    readSize = std::max<std::size_t>(size, 1);
    if (held() < readSize) {
        // The current line may still lie in the block, which is about to be shifted or
        // reallocated, so it moves to buffer first.
        text();
        lineStart = buffer;
        std::size_t filled = held();
        if (filled > 0) {
            std::memmove(block.data(), position, filled);
        }
        // The block grows with what the source holds: a first block, then size.
        while (filled < readSize) {
            if (filled == block.size()) {
                // Straight to size once the source has filled a first block.
                block.resize(block.empty() ? std::min(readSize, blockSize) : readSize);
            }
            const std::streamsize got = source.sgetn(
                block.data() + filled,
                static_cast<std::streamsize>(std::min(readSize, block.size()) - filled));
            if (got <= 0) {
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        position = block.data();
        blockEnd = position + filled;
    }
    // Backs up to just after the last line feed: of "ab\ncd" held, "ab\n" is returned and "cd"
    // stays unread.
    const char* p = blockEnd;
    while (p != position && p[-1] != '\n') {
        --p;
    }
    return {position, static_cast<std::size_t>(p - position)};
}

void LineReader::skipWholeLines(std::size_t bytes, long count) {
    text();
    lineStart = buffer;
    // Neither argument is checked: bytes must end on a line's end within the returned view, and
    // count must match, or lineNumber() drifts.
    position += bytes;
    number += count;
}

}  // namespace isoline

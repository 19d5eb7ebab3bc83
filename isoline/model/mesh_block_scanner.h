#pragma once
// The node values of a mesh file read a block of whole lines at a time, and kept in pieces
// as they come. Inside the mesh reader only.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/pixel_allocator.h"

namespace isoline::mesh_detail {

// Memory is reserved for at most this many numbers before they are read, so that a header
// asking for a huge mesh fails at the end of a short file rather than at the allocation.
inline constexpr std::size_t reserveCap = std::size_t{1} << 20;

// Below this many bytes a block's second half is parsed on the calling thread too.
inline constexpr std::size_t threadedSpan = std::size_t{1} << 16;

// The node values of a text of whole lines, one a line.
struct SpanValues {
    std::vector<float, base::PixelAllocator<float>> values;
    bool failed = false;     // the line after the values holds no usable value
    bool notFinite = false;  // and why: a number out of range, or no number at all
    std::string line;        // that line's text
};

// Reads the values of [first, last), which starts at a line and ends with a line feed, up to
// limit values or the first line without one.
void readSpan(const char* first, const char* last, std::size_t limit, SpanValues& out);

// Node values in the order of the file, in pieces of reserveCap values so that memory grows
// only with what the file really holds and nothing is copied as it grows.
class ValuePieces {
public:
    explicit ValuePieces(std::size_t total) : total(total) {}

    std::size_t size() const { return count; }
    void append(const float* values, std::size_t n) {
        while (n > 0) {
            if (count % reserveCap == 0) {
                pieces.emplace_back().reserve(std::min(total - count, reserveCap));
                base::adviseHugePages(pieces.back().data(),
                                      pieces.back().capacity() * sizeof(float));
            }
            std::vector<float>& piece = pieces.back();
            const std::size_t take = std::min(n, reserveCap - piece.size());
            piece.insert(piece.end(), values, values + take);
            values += take;
            n -= take;
            count += take;
        }
    }
    const std::vector<std::vector<float>>& all() const { return pieces; }

private:
    std::size_t total;
    std::size_t count = 0;
    std::vector<std::vector<float>> pieces;
};

}  // namespace isoline::mesh_detail

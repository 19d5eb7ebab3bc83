#include "isoline/model/mesh_block_scanner.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "isoline/model/line_reader.h"
#include "platform/base/c_number.h"

namespace isoline::mesh_detail {

// Reads the values of [first, last), which starts at a line and ends with a line feed, up to
// limit values or the first line without one.
void readSpan(const char* first, const char* last, std::size_t limit, SpanValues& out) {
    out.values.clear();
    // A line with a value holds at least a character and its line end, or is cut long.
    out.values.reserve(std::min(limit, static_cast<std::size_t>(last - first) / 2 + 1));
    out.failed = false;
    const char* p = first;
    while (p != last && out.values.size() < limit) {
        // The common line, an optional minus and at most 9 digits with a point among them and
        // then the line end, is read here as readSinglePrefix reads it: the digits as an
        // integer m below 2^24 over 10^k, both exact floats, rounded once by the division.
        {
            const char* q = p + (*p == '-' ? 1 : 0);
            std::uint32_t m = 0;
            int count = 0;
            int k = -1;
            for (; count < 9; ++q) {
                const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
                if (digit < 10) {
                    m = m * 10 + digit;
                    ++count;
                    k += k >= 0 ? 1 : 0;
                } else if (*q == '.' && k < 0) {
                    k = 0;
                } else {
                    break;
                }
            }
            if ((*q == '\n' || *q == '\r') && count > 0 && m < (std::uint32_t{1} << 24)) {
                static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f,
                                                   1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
                const float magnitude = static_cast<float>(m) / powers[k < 0 ? 0 : k];
                out.values.push_back(*p == '-' ? -magnitude : magnitude);
                p = q + (*q == '\r' ? 2 : 1);
                continue;
            }
        }
        const char* next = nullptr;
        const char* lineEnd = scanLine(p, last, next);
        const char* stop = nullptr;
        const float value = base::readSinglePrefix(p, lineEnd, &stop);
        if (stop == p || !std::isfinite(value)) {
            out.failed = true;
            out.notFinite = stop != p;
            out.line.assign(p, lineEnd);
            return;
        }
        out.values.push_back(value);
        p = next;
    }
}

}  // namespace isoline::mesh_detail

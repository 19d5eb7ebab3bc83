#include "isoline/model/line_reader.h"

#include <string>

namespace isoline {

namespace {
using Traits = std::streambuf::traits_type;
}

void LineReader::skipLineEnd(int c) {
    if (c == '\r') {
        source.sbumpc();  // whatever follows a carriage return belongs to the line end
    }
}

bool LineReader::next() {
    int length = 0;
    for (;;) {
        const int c = source.sbumpc();
        if (c == Traits::eof()) {
            if (length == 0) {
                return false;
            }
            break;
        }
        if (c == '\n' || c == '\r') {
            skipLineEnd(c);
            break;
        }
        buffer[length++] = static_cast<char>(c);
        if (length == kMaxLineLength) {
            // A line of exactly kMaxLineLength characters still ends at its own line end.
            const int after = source.sgetc();
            if (after == '\n' || after == '\r') {
                skipLineEnd(source.sbumpc());
            }
            break;
        }
    }
    buffer[length] = '\0';
    ++number;
    return true;
}

}  // namespace isoline

#include "platform/base/byte_order_mark.h"

namespace base {
namespace {

int markByte(std::size_t k) {
    return static_cast<unsigned char>(kUtf8ByteOrderMark[k]);
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

// Bytes that begin like the mark but do not finish it are pushed back in reverse, so
// the reader sees them where they stood.
bool skipByteOrderMark(std::FILE* file) {
    int read[3] = {};
    std::size_t count = 0;
    while (count < kUtf8ByteOrderMark.size()) {
        const int ch = std::getc(file);
        if (ch == EOF) break;
        read[count++] = ch;
        if (ch != markByte(count - 1)) break;
    }
    if (count == kUtf8ByteOrderMark.size() && read[2] == markByte(2)) return true;
    while (count > 0) std::ungetc(read[--count], file);
    return false;
}

bool skipByteOrderMark(std::streambuf& source) {
    using Traits = std::streambuf::traits_type;
    std::size_t count = 0;
    while (count < kUtf8ByteOrderMark.size() &&
           source.sgetc() == Traits::to_int_type(kUtf8ByteOrderMark[count])) {
        source.sbumpc();
        ++count;
    }
    if (count == kUtf8ByteOrderMark.size()) return true;
    for (; count > 0; --count) source.sungetc();
    return false;
}

}  // namespace base

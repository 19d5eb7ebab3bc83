/*
 * Passes an std::ostream's characters, blocks and flushes on to a std::FILE*, and reports stdio
 * failures in stream terms.
 */
#include "platform/cli/file_stream.h"

namespace cli {

FileStream::FileStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) {
    // The base is built before buffer_, so it starts without one; rdbuf attaches it and clears the
    // bad state.
    rdbuf(&buffer_);
}

FileStream::Buffer::int_type FileStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return std::fflush(file_) == 0 ? traits_type::not_eof(c) : traits_type::eof();
    return std::putc(c, file_);
}

std::streamsize FileStream::Buffer::xsputn(const char* text, std::streamsize count) {
    return static_cast<std::streamsize>(
        std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

int FileStream::Buffer::sync() {
    return std::fflush(file_) == 0 ? 0 : -1;
}

}  // namespace cli

#pragma once
// Text files saved by some editors start with the UTF-8 byte-order mark, EF BB BF.
// The readers skip it at the very start of a file, so such a file reads as the same
// file without it; anywhere else the bytes are ordinary (and malformed) text.

#include <cstdio>
#include <streambuf>
#include <string_view>

namespace base {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// text without a leading byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);

// Reads past a byte-order mark at the current position of file or source; anything
// else stays unread. True when a mark was skipped.
bool skipByteOrderMark(std::FILE* file);
bool skipByteOrderMark(std::streambuf& source);

}  // namespace base

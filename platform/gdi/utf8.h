#pragma once

#include <string>
#include <string_view>

namespace gdi {

// UTF-8 to code points; a malformed or truncated sequence gives U+FFFD per byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace gdi

// UTF-8 <-> UTF-16 conversion for the app frame's text helpers (settings scramble, fixed-width records).
#pragma once

#include <string>
#include <string_view>

namespace gostop::app {

// Decodes UTF-8 into UTF-16 code units. A malformed byte sequence becomes U+FFFD; nothing is dropped
// silently and nothing reads past the input.
std::u16string utf8_to_utf16(std::string_view utf8);

// Encodes UTF-16 code units as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view utf16);

}  // namespace gostop::app

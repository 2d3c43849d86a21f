// UTF-8 <-> UTF-16 code units, built on the one UTF-8 encoder and decoder (text/utf8.h). Malformed
// input becomes U+FFFD; nothing is dropped silently and nothing is read past the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace gostop::text {

// The UTF-16 units of a code point up to U+10FFFF: one unit, or a surrogate pair for U+10000 and above.
// Returns how many of `units` it filled.
inline int utf16_units(char32_t cp, char16_t units[2]) {
  if (cp >= 0x10000) {
    const char32_t v = cp - 0x10000;
    units[0] = static_cast<char16_t>(0xD800 | (v >> 10));
    units[1] = static_cast<char16_t>(0xDC00 | (v & 0x3FF));
    return 2;
  }
  units[0] = static_cast<char16_t>(cp);
  return 1;
}

// UTF-16 units to UTF-8, the units held in any form: unit_at(u) gives unit u of `count` (the codec
// reads them from little-endian bytes). A surrogate pair becomes its code point; an unpaired surrogate
// becomes U+FFFD and the unit after it is read on its own. A unit takes at most three bytes (a pair, two
// units, takes four), so the text is written into room of three bytes a unit.
template <typename UnitAt>
std::string utf16_units_to_utf8(std::size_t count, UnitAt unit_at) {
  std::string out(count * 3, '\0');
  char* const begin = out.data();
  char* p = begin;
  for (std::size_t u = 0; u < count; ++u) {
    const std::uint16_t w = unit_at(u);
    if (w < 0x80) {
      *p++ = static_cast<char>(w);
    } else if (w >= 0xD800 && w <= 0xDBFF) {
      if (u + 1 < count) {
        const std::uint16_t low = unit_at(u + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          p = write_utf8(p, 0x10000 + ((static_cast<char32_t>(w - 0xD800) << 10) | (low - 0xDC00)));
          ++u;
          continue;
        }
      }
      p = write_utf8(p, kReplacement);
    } else if (w >= 0xDC00 && w <= 0xDFFF) {
      p = write_utf8(p, kReplacement);
    } else {
      p = write_utf8(p, w);
    }
  }
  out.resize(static_cast<std::size_t>(p - begin));
  return out;
}

// UTF-16 code units (in machine order) to UTF-8.
std::string utf16_to_utf8(std::u16string_view units);

// UTF-8 to UTF-16 code units.
std::u16string utf8_to_utf16(std::string_view utf8);

}  // namespace gostop::text

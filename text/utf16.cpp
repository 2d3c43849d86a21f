/*
 * Converts whole texts by running the header's single-character helpers over them.
 */
#include "text/utf16.h"

namespace gostop::text {

std::string utf16_to_utf8(std::u16string_view units) {
  return utf16_units_to_utf8(units.size(), [&](std::size_t u) { return static_cast<std::uint16_t>(units[u]); });
}

std::u16string utf8_to_utf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: up to three bytes give one unit, and four give two.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char16_t units[2];
    out.append(units, static_cast<std::size_t>(utf16_units(next_code_point(utf8, i), units)));
  }
  return out;
}

}  // namespace gostop::text

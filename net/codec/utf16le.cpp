// UTF-8 <-> UTF-16LE conversion for message bodies, on the text library's encoder and decoder.
#include "net/codec/wire.h"

#include "text/utf16.h"
#include "text/utf8.h"

namespace gostop::net {

Bytes utf16le_encode(std::string_view utf8) {
  Bytes out;
  // Two output bytes per input byte is the upper bound: ASCII grows from one to two, while a
  // four-byte sequence stays at four.
  out.reserve(utf8.size() * 2);
  std::size_t i = 0;
  while (i < utf8.size()) {
    char16_t units[2];
    const int count = text::utf16_units(text::next_code_point(utf8, i), units);
    for (int u = 0; u < count; ++u) {
      out.push_back(static_cast<std::uint8_t>(units[u] & 0xFF));
      out.push_back(static_cast<std::uint8_t>(units[u] >> 8));
    }
  }
  return out;
}

std::string utf16le_decode(std::span<const std::uint8_t> bytes, bool* odd) {
  if (odd != nullptr) *odd = (bytes.size() % 2) != 0;
  // Halving the size rounds down, so index 2 * u + 1 stays inside the span even for an odd length;
  // bytes 3C D8 give 0xD83C.
  return text::utf16_units_to_utf8(bytes.size() / 2, [&](std::size_t u) {
    return static_cast<std::uint16_t>(bytes[2 * u] | (bytes[2 * u + 1] << 8));
  });
}

}  // namespace gostop::net

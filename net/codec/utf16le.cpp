// UTF-8 <-> UTF-16LE conversion for message bodies.
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_unit(Bytes& out, std::uint16_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one code point starting at text[i] and advances i. Malformed sequences (bad lead byte,
// missing continuation, overlong form, surrogate, past U+10FFFF) yield U+FFFD and consume one byte.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + extra >= text.size()) {  // the sequence runs past the end
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

Bytes utf16le_encode(std::string_view utf8) {
  Bytes out;
  out.reserve(utf8.size() * 2);
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = next_code_point(utf8, i);
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      append_unit(out, static_cast<std::uint16_t>(0xD800 | (v >> 10)));
      append_unit(out, static_cast<std::uint16_t>(0xDC00 | (v & 0x3FF)));
    } else {
      append_unit(out, static_cast<std::uint16_t>(cp));
    }
  }
  return out;
}

std::string utf16le_decode(std::span<const std::uint8_t> bytes, bool* odd) {
  const std::size_t units = bytes.size() / 2;
  if (odd != nullptr) *odd = (bytes.size() % 2) != 0;
  std::string out;
  out.reserve(units * 3 / 2 + 1);
  auto unit_at = [&](std::size_t u) {
    return static_cast<std::uint16_t>(bytes[2 * u] | (bytes[2 * u + 1] << 8));
  };
  for (std::size_t u = 0; u < units; ++u) {
    const std::uint16_t w = unit_at(u);
    if (w < 0x80) {
      out.push_back(static_cast<char>(w));
    } else if (w >= 0xD800 && w <= 0xDBFF) {
      if (u + 1 < units) {
        const std::uint16_t low = unit_at(u + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          append_utf8(out, 0x10000 + ((static_cast<char32_t>(w - 0xD800) << 10) | (low - 0xDC00)));
          ++u;
          continue;
        }
      }
      append_utf8(out, kReplacement);
    } else if (w >= 0xDC00 && w <= 0xDFFF) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, w);
    }
  }
  return out;
}

}  // namespace gostop::net

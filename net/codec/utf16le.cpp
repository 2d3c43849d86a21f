// UTF-8 <-> UTF-16LE conversion for message bodies.
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_unit(Bytes& out, std::uint16_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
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

// Writes one code point as UTF-8 at p and returns the position after it.
char* put_utf8(char* p, char32_t cp) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

// UTF-16 units to UTF-8; unit_at(i) gives unit i of `units`. A unit takes at most three bytes (a
// surrogate pair, two units, takes four), so the text is written into room of three bytes a unit.
template <typename UnitAt>
std::string decode_units(std::size_t units, UnitAt unit_at) {
  std::string out(units * 3, '\0');
  char* const begin = out.data();
  char* p = begin;
  for (std::size_t u = 0; u < units; ++u) {
    const std::uint16_t w = unit_at(u);
    if (w < 0x80) {
      *p++ = static_cast<char>(w);
    } else if (w >= 0xD800 && w <= 0xDBFF) {
      if (u + 1 < units) {
        const std::uint16_t low = unit_at(u + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          p = put_utf8(p, 0x10000 + ((static_cast<char32_t>(w - 0xD800) << 10) | (low - 0xDC00)));
          ++u;
          continue;
        }
      }
      p = put_utf8(p, kReplacement);
    } else if (w >= 0xDC00 && w <= 0xDFFF) {
      p = put_utf8(p, kReplacement);
    } else {
      p = put_utf8(p, w);
    }
  }
  out.resize(static_cast<std::size_t>(p - begin));
  return out;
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
  if (odd != nullptr) *odd = (bytes.size() % 2) != 0;
  return decode_units(bytes.size() / 2, [&](std::size_t u) {
    return static_cast<std::uint16_t>(bytes[2 * u] | (bytes[2 * u + 1] << 8));
  });
}

std::string utf16_to_utf8(std::u16string_view units) {
  return decode_units(units.size(), [&](std::size_t u) { return static_cast<std::uint16_t>(units[u]); });
}

}  // namespace gostop::net

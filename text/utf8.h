// UTF-8 one code point at a time: the one encoder and the one decoder behind every text conversion of
// the client, the codec and the server. Inline, because the codec runs them for every character of
// every message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gostop::text {

// What a malformed sequence, a surrogate in UTF-8 or an unpaired UTF-16 surrogate becomes.
inline constexpr char32_t kReplacement = 0xFFFD;
// The most bytes write_utf8 writes.
inline constexpr std::size_t kMaxUtf8Bytes = 4;

// Writes `cp` as UTF-8 at `out`, which has room for kMaxUtf8Bytes, and returns the position after it.
// The form is chosen by size alone: below U+0080 one byte, below U+0800 two, below U+10000 three (a
// surrogate value too), four for the rest. Values past U+10FFFF are not checked (the decoders hand over
// none); they take the four-byte form of their low bits.
inline char* write_utf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Appends `cp` as UTF-8 (the form of write_utf8).
inline void append_utf8(std::string& out, char32_t cp) {
  char bytes[kMaxUtf8Bytes];
  out.append(bytes, static_cast<std::size_t>(write_utf8(bytes, cp) - bytes));
}

// Decodes the code point that starts at text[i] (i < text.size()) and moves i past it. A malformed
// sequence (a continuation or invalid lead byte, a missing continuation, a sequence running past the
// end, an overlong form, a surrogate, a value past U+10FFFF) gives kReplacement and moves i by one byte
// only, so the next byte is read again as a lead byte. Nothing past the end is read.
inline char32_t next_code_point(std::string_view text, std::size_t& i) {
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

}  // namespace gostop::text

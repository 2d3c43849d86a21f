// Little-endian readers and writers over a ByteBuffer.
#include "net/codec/pkmaker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "text/utf16.h"

namespace gostop::net {
namespace {

// Reads an unsigned little-endian value of N bytes; false (and nothing read) when too few are left.
template <std::size_t N>
bool read_le(ByteBuffer& buffer, std::uint64_t& value) {
  std::array<std::uint8_t, N> raw{};
  if (!buffer.get(raw, 0, static_cast<std::int32_t>(N))) return false;
  value = 0;
  // The first byte is the lowest, so 34 12 gives 0x1234. Widening before the shift matters:
  // shifting a plain int by 32 or more is undefined.
  for (std::size_t i = 0; i < N; ++i) value |= static_cast<std::uint64_t>(raw[i]) << (8 * i);
  return true;
}

template <std::size_t N>
bool write_le(ByteBuffer& buffer, std::uint64_t value) {
  std::array<std::uint8_t, N> raw{};
  for (std::size_t i = 0; i < N; ++i) raw[i] = static_cast<std::uint8_t>(value >> (8 * i));
  // A single put for all N bytes keeps a value from being written in part.
  return buffer.put(raw);
}

}  // namespace

std::uint8_t PKMAKER::get_Byte(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  // A zero can be a real value or a sign that the body has run out; a caller that must tell them
  // apart has to check the remaining size first.
  return read_le<1>(buffer, v) ? static_cast<std::uint8_t>(v) : 0;
}

bool PKMAKER::get_Bool(ByteBuffer& buffer) { return get_Byte(buffer) != 0; }

std::int16_t PKMAKER::get_short(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  // Narrowing to the unsigned type first and then changing the sign keeps the bits: FE FF reads as
  // -2.
  return read_le<2>(buffer, v) ? static_cast<std::int16_t>(static_cast<std::uint16_t>(v)) : 0;
}

std::int32_t PKMAKER::get_Int(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  return read_le<4>(buffer, v) ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v)) : 0;
}

std::int64_t PKMAKER::get_Long(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  return read_le<8>(buffer, v) ? static_cast<std::int64_t>(v) : 0;
}

float PKMAKER::get_float(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  // The bits are reinterpreted, not converted, so 00 00 80 3F reads as 1.0.
  return read_le<4>(buffer, v) ? std::bit_cast<float>(static_cast<std::uint32_t>(v)) : 0.0F;
}

double PKMAKER::get_Double(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  return read_le<8>(buffer, v) ? std::bit_cast<double>(v) : 0.0;
}

std::uint8_t PKMAKER::get_Char(ByteBuffer& buffer) {
  std::uint64_t v = 0;
  // Both bytes must be present: with one byte left, nothing is consumed and the result is zero.
  // The second byte is dropped, so 41 00 and 41 05 both give 0x41.
  return read_le<2>(buffer, v) ? static_cast<std::uint8_t>(v & 0xFF) : 0;
}

std::string PKMAKER::get_String(ByteBuffer& buffer, bool* odd) {
  // Takes all that is left with no length or end mark, so a text read this way has to be the last
  // field of its body.
  const auto rest = buffer.unread();
  std::string text = utf16le_decode(rest, odd);
  buffer.skip(static_cast<std::int32_t>(rest.size()));
  return text;
}

std::u16string PKMAKER::get_CharArray(ByteBuffer& buffer, std::size_t units) {
  // Byte by byte in effect: what the body holds is taken, the missing rest reads as zero bytes.
  std::u16string out(units, u'\0');
  const auto rest = buffer.unread();
  const std::size_t take = std::min(rest.size(), units * 2);
  for (std::size_t k = 0; k < take / 2; ++k) {
    out[k] = static_cast<char16_t>(rest[2 * k] | (rest[2 * k + 1] << 8));
  }
  // A lone last byte becomes the low half of its unit. With four units asked for and 41 00 42
  // left, the result is 'A', 'B' and two zero units.
  if (take % 2 != 0) out[take / 2] = static_cast<char16_t>(rest[take - 1]);
  // Skips only the bytes that were there, so a short body ends up fully read, unlike with the
  // number readers, which leave the position alone.
  buffer.skip(static_cast<std::int32_t>(take));
  return out;
}

Bytes PKMAKER::get_ByteArray(ByteBuffer& buffer) {
  const auto rest = buffer.unread();
  if (rest.size() < 2) return {};
  const std::size_t length = rest[0] | (rest[1] << 8);
  // The size test above keeps this subtraction from wrapping. On a short body the two length bytes
  // stay unread as well, so the next reader starts at them.
  if (rest.size() - 2 < length) return {};
  Bytes out(rest.begin() + 2, rest.begin() + 2 + static_cast<std::ptrdiff_t>(length));
  buffer.skip(static_cast<std::int32_t>(2 + length));
  return out;
}

bool PKMAKER::make_Byte(ByteBuffer& buffer, std::uint8_t value) { return buffer.put(value); }
bool PKMAKER::make_Bool(ByteBuffer& buffer, bool value) { return buffer.put(static_cast<std::uint8_t>(value ? 1 : 0)); }
bool PKMAKER::make_short(ByteBuffer& buffer, std::int16_t value) {
  return write_le<2>(buffer, static_cast<std::uint16_t>(value));
}
bool PKMAKER::make_ushort(ByteBuffer& buffer, std::uint16_t value) { return write_le<2>(buffer, value); }
bool PKMAKER::make_int(ByteBuffer& buffer, std::int32_t value) {
  return write_le<4>(buffer, static_cast<std::uint32_t>(value));
}
bool PKMAKER::make_Long(ByteBuffer& buffer, std::int64_t value) {
  return write_le<8>(buffer, static_cast<std::uint64_t>(value));
}
bool PKMAKER::make_float(ByteBuffer& buffer, float value) {
  return write_le<4>(buffer, std::bit_cast<std::uint32_t>(value));
}
bool PKMAKER::make_Double(ByteBuffer& buffer, double value) {
  return write_le<8>(buffer, std::bit_cast<std::uint64_t>(value));
}
// get_ByteArray expects a length first, so for bytes it is to read back the caller has to write
// one before this call, for instance with make_ushort.
bool PKMAKER::make_ByteArray(ByteBuffer& buffer, std::span<const std::uint8_t> bytes) { return buffer.put(bytes); }

bool PKMAKER::make_CharArray(ByteBuffer& buffer, std::u16string_view units) {
  Bytes raw;
  raw.reserve(units.size() * 2);
  for (const char16_t u : units) {
    raw.push_back(static_cast<std::uint8_t>(u & 0xFF));
    raw.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  // Units go out as given, with no padding: a fixed-width field needs its zero units already in
  // place.
  return buffer.put(raw);
}

bool PKMAKER::make_String(ByteBuffer& buffer, std::string_view text_utf8) {
  Bytes raw = utf16le_encode(text_utf8);
  // The text takes an even number of bytes, so this one zero makes the total odd. When get_String
  // reads it back as the end of a body, it consumes that byte, leaves it out of the text and
  // reports it through odd.
  raw.push_back(0);
  return buffer.put(raw);
}

std::string char_array_text(std::u16string_view units) {
  // Usually the zeros are only the padding at the end: then the units before them are the text.
  const std::size_t first_zero = units.find(u'\0');
  if (first_zero == std::u16string_view::npos) return text::utf16_to_utf8(units);
  // No other unit after the first zero means the rest is padding, and the front part can be
  // converted without a copy.
  if (units.find_first_not_of(u'\0', first_zero) == std::u16string_view::npos) {
    return text::utf16_to_utf8(units.substr(0, first_zero));
  }
  std::u16string kept;
  kept.reserve(units.size());
  for (const char16_t u : units) {
    // Zeros between characters are dropped and the text after them is kept, so 'A', 0, 'B' gives
    // "AB" rather than stopping at "A".
    if (u != 0) kept.push_back(u);
  }
  return text::utf16_to_utf8(kept);
}

}  // namespace gostop::net

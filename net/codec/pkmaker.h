// Little-endian readers and writers over a ByteBuffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "net/codec/byte_buffer.h"
#include "net/codec/wire.h"

namespace gostop::net {

// Stateless readers and writers of the body fields. Readers take the value at the read position and
// advance past it; when fewer bytes are left than the value needs they return zero (false, empty)
// and leave the position where it was. Writers append at the write end and report whether the value
// fitted (a value that does not fit is not written at all).
struct PKMAKER {
  static std::uint8_t get_Byte(ByteBuffer& buffer);
  static bool get_Bool(ByteBuffer& buffer);
  static std::int16_t get_short(ByteBuffer& buffer);
  static std::int32_t get_Int(ByteBuffer& buffer);
  static std::int64_t get_Long(ByteBuffer& buffer);
  static float get_float(ByteBuffer& buffer);
  static double get_Double(ByteBuffer& buffer);
  // Consumes two bytes and returns the first of them.
  static std::uint8_t get_Char(ByteBuffer& buffer);
  // Every byte left, as UTF-16LE text. A trailing unpaired byte is consumed, left out of the text,
  // and reported through *odd.
  static std::string get_String(ByteBuffer& buffer, bool* odd = nullptr);
  // A fixed-width text field of `units` UTF-16 code units (2 x units bytes). Each byte is read on its
  // own, so a body that ends early gives zero units for the missing part; the result always has
  // exactly `units` units, zeros included.
  static std::u16string get_CharArray(ByteBuffer& buffer, std::size_t units);
  // A 16-bit little-endian length L, then L bytes. When fewer than L bytes follow, nothing is read
  // and the result is empty.
  static Bytes get_ByteArray(ByteBuffer& buffer);

  static bool make_Byte(ByteBuffer& buffer, std::uint8_t value);
  static bool make_Bool(ByteBuffer& buffer, bool value);
  static bool make_short(ByteBuffer& buffer, std::int16_t value);
  static bool make_ushort(ByteBuffer& buffer, std::uint16_t value);
  static bool make_int(ByteBuffer& buffer, std::int32_t value);
  static bool make_Long(ByteBuffer& buffer, std::int64_t value);
  static bool make_float(ByteBuffer& buffer, float value);
  static bool make_Double(ByteBuffer& buffer, double value);
  // The bytes unchanged, with no length in front.
  static bool make_ByteArray(ByteBuffer& buffer, std::span<const std::uint8_t> bytes);
  // The UTF-16LE bytes of the units.
  static bool make_CharArray(ByteBuffer& buffer, std::u16string_view units);
  // The UTF-16LE bytes of the text, then one zero byte.
  static bool make_String(ByteBuffer& buffer, std::string_view text_utf8);
};

// Text of a fixed-width field: the units with every zero unit left out, wherever it stands.
std::string char_array_text(std::u16string_view units);

}  // namespace gostop::net

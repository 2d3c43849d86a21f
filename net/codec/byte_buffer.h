// The byte store that reply bodies are read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gostop::net {

inline constexpr std::int32_t MAX_BUFFER_SIZE = 49152;

// A fixed store of MAX_BUFFER_SIZE bytes with a read position and a write end. Writes that would not
// fit are refused whole; reads never go past the write end. The store is allocated once, so one
// buffer can be reused for message after message with reset().
class ByteBuffer {
 public:
  ByteBuffer();
  explicit ByteBuffer(std::span<const std::uint8_t> bytes);  // a buffer holding `bytes` (when they fit)

  // Appends the bytes when there is at least one and they fit; returns whether they were appended.
  bool put(std::span<const std::uint8_t> bytes);
  bool put(std::uint8_t byte);
  // Copies `length` bytes from the read position into dst[offset...] and advances the read position,
  // when length is at least 1, that many bytes are stored past the read position and dst has room;
  // otherwise copies nothing. Returns whether it copied.
  bool get(std::span<std::uint8_t> dst, std::int32_t offset, std::int32_t length);
  // Bytes stored and not yet read.
  std::int32_t GetDataSize() const { return _nAddPos - _nPos; }
  // The unread bytes, without moving the read position.
  std::span<const std::uint8_t> unread() const;
  // Moves the read position past `count` unread bytes (at most all of them).
  void skip(std::int32_t count);
  // Empties the store: both positions back to 0.
  void reset() { _nPos = _nAddPos = 0; }

  std::int32_t read_position() const { return _nPos; }
  std::int32_t write_end() const { return _nAddPos; }

 private:
  std::vector<std::uint8_t> _ArrayByte;
  std::int32_t _nPos = 0;
  std::int32_t _nAddPos = 0;
};

}  // namespace gostop::net

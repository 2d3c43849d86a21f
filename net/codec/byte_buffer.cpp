// The fixed byte store of reply bodies.
#include "net/codec/byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace gostop::net {

ByteBuffer::ByteBuffer() : _ArrayByte(MAX_BUFFER_SIZE) {}

ByteBuffer::ByteBuffer(std::span<const std::uint8_t> bytes) : ByteBuffer() { put(bytes); }

bool ByteBuffer::put(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  // Compares with the remaining room, which can't go negative as _nAddPos never passes the
  // maximum. Reading frees no room, only reset() does: after 49000 bytes written, 152 still fit.
  if (bytes.size() > static_cast<std::size_t>(MAX_BUFFER_SIZE - _nAddPos)) return false;
  std::memcpy(_ArrayByte.data() + _nAddPos, bytes.data(), bytes.size());
  _nAddPos += static_cast<std::int32_t>(bytes.size());
  return true;
}

bool ByteBuffer::put(std::uint8_t byte) { return put(std::span<const std::uint8_t>(&byte, 1)); }

bool ByteBuffer::get(std::span<std::uint8_t> dst, std::int32_t offset, std::int32_t length) {
  if (length < 1 || offset < 0) return false;
  if (length > GetDataSize()) return false;
  // Both values are known to be non-negative here, and widening them before the addition keeps a
  // large offset from overflowing 32 bits.
  if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > dst.size()) return false;
  std::memcpy(dst.data() + offset, _ArrayByte.data() + _nPos, static_cast<std::size_t>(length));
  _nPos += length;
  return true;
}

std::span<const std::uint8_t> ByteBuffer::unread() const {
  return {_ArrayByte.data() + _nPos, static_cast<std::size_t>(GetDataSize())};
}

// A negative count moves nothing, and skipping 10 with 4 unread moves 4, so _nPos never passes
// _nAddPos.
void ByteBuffer::skip(std::int32_t count) { _nPos += std::clamp(count, 0, GetDataSize()); }

}  // namespace gostop::net

// Little-endian stores and loads for the fixed-layout list records. A load at an offset reads the bytes
// that exist and takes every byte past the end of the span as zero, so a short record never reads past
// its buffer and yields zeros for what is missing.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "net/codec/wire.h"

namespace gostop::net::records {

template <std::integral T>
void store_le(Bytes& out, T value) {
  using U = std::make_unsigned_t<T>;
  const U bits = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

inline void store_le(Bytes& out, double value) { store_le(out, std::bit_cast<std::uint64_t>(value)); }

inline std::uint8_t byte_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return offset < bytes.size() ? bytes[offset] : std::uint8_t{0};
}

template <std::integral T>
T load_le(std::span<const std::uint8_t> bytes, std::size_t offset) {
  using U = std::make_unsigned_t<T>;
  U bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(byte_at(bytes, offset + i)) << (8 * i)));
  }
  return static_cast<T>(bits);
}

inline double load_le_double(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::bit_cast<double>(load_le<std::uint64_t>(bytes, offset));
}

}  // namespace gostop::net::records

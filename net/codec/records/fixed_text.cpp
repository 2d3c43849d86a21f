/*
 * Converts between UTF-8 strings and text fields whose width is counted in 16-bit units, so every
 * byte position or length here is twice a unit count.
 */
#include "net/codec/records/fixed_text.h"

#include <algorithm>
#include <cstdint>

#include "net/codec/records/little_endian.h"

namespace gostop::net::records {
namespace {

bool is_high_surrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

void append_fixed_text(Bytes& out, std::string_view utf8, std::size_t units) {
  const Bytes encoded = utf16le_encode(utf8);
  std::size_t kept = std::min(encoded.size() / 2, units);
  // Only a cut can split a pair, so whole texts skip this test. With 40 units and a pair at
  // indexes 39 and 40, kept drops from 40 to 39, and the padding below grows to one zero unit.
  if (kept > 0 && kept < encoded.size() / 2 &&
      is_high_surrogate(load_le<std::uint16_t>(encoded, 2 * (kept - 1)))) {
    --kept;  // the pair's second half did not fit; drop the first half too
  }
  out.insert(out.end(), encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(2 * kept));
  out.insert(out.end(), 2 * (units - kept), std::uint8_t{0});
}

std::string read_fixed_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t units) {
  Bytes nonzero;
  nonzero.reserve(2 * units);
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint16_t unit = load_le<std::uint16_t>(bytes, offset + 2 * i);
    if (unit == 0) continue;
    store_le(nonzero, unit);
  }
  return utf16le_decode(nonzero);
}

}  // namespace gostop::net::records

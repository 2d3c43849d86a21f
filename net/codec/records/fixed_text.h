// Fixed-width UTF-16LE text fields of the list records: a field of N units holds the text's units,
// padded with zero units.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "net/codec/wire.h"

namespace gostop::net::records {

// Appends exactly 2 * units bytes: the UTF-16LE form of `utf8`, cut to `units` units (never between the
// two halves of a surrogate pair), then zero units up to the width.
void append_fixed_text(Bytes& out, std::string_view utf8, std::size_t units);

// Reads the field of `units` units at `offset` as text. Every zero unit is skipped wherever it stands,
// not only at the end; bytes past the end of the span count as zero.
std::string read_fixed_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t units);

}  // namespace gostop::net::records

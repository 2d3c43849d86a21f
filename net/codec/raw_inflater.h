// A reusable raw-DEFLATE inflater (zlib, window bits -15) with an output cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "net/codec/wire.h"

namespace gostop::net {

enum class InflateStatus {
  ok,         // the stream ended; `out` holds the inflated bytes
  broken,     // not a valid DEFLATE stream, or it stops before its end
  too_large,  // the inflated bytes would exceed the cap
};

// Keeps one zlib inflate state and resets it between messages, so inflating many small messages
// does not pay for setting up the state each time; the state is set up by the first inflate, so an
// inflater that only ever sees plain bodies costs nothing. Bytes after the end of the stream are ignored.
// Not thread-safe; one per reader.
class RawInflater {
 public:
  RawInflater();
  ~RawInflater();
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  // Inflates `in` into `out` (replacing its content). On failure `out` is left empty.
  InflateStatus inflate(std::span<const std::uint8_t> in, Bytes& out, std::size_t cap = kMaxBody);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gostop::net

// A reusable raw-DEFLATE compressor (zlib, window bits -15) for request bodies.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "net/codec/wire.h"

namespace gostop::net {

// Keeps one zlib deflate state and resets it between bodies: setting the state up costs far more
// than compressing a short request. The output never contains the frame terminator "<End>" (another
// level or strategy is tried when it would). Not thread-safe; one per sender.
class RawDeflater {
 public:
  RawDeflater();
  ~RawDeflater();
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  // The raw DEFLATE stream of `data`; empty only if zlib fails.
  Bytes deflate(std::span<const std::uint8_t> data);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// encode_frame with a reusable compressor for flagged bodies.
Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body, RawDeflater& deflater);
// Compressed reply frames with a reusable compressor (a server connection keeps one, so a reply does
// not set zlib up anew).
Bytes encode_reply_frame(std::string_view code6, std::uint8_t result, std::int16_t count,
                         std::string_view text_utf8, RawDeflater& deflater);
Bytes encode_reply_frame_raw(std::string_view code6, std::uint8_t result, std::int16_t count,
                             std::span<const std::uint8_t> payload, RawDeflater& deflater);

}  // namespace gostop::net

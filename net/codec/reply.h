// The head of a reply body (result code and count) and its text payload.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "net/codec/byte_buffer.h"
#include "net/codec/wire.h"

namespace gostop::net {

// The decoded head of a reply: the result code (0 = success; an unsigned byte, so 250 stays 250)
// and the count. A body too short for either reads them as 0.
struct stCOMMAND {
  std::uint8_t usnCommand = 0;
  std::int16_t usnCount = 0;
  void recv(ByteBuffer& buffer);
};

// One text payload: the whole rest of the body as UTF-16LE text. `odd` tells that the payload had an
// unpaired last byte, which is left out of the text.
struct R_STRING {
  std::string strMsg;
  bool odd = false;
  void recv(ByteBuffer& buffer);
};

// A reply body split into head and payload. `payload` views the body of the message it came from.
struct DecodedReply {
  std::uint8_t result = 0;
  std::int16_t count = 0;
  std::span<const std::uint8_t> payload;
};

// Reads the head the same way the readers do: the result byte, then the count when two more bytes are
// there; the payload is everything after what was read. A header-only message gives 0, 0 and nothing.
DecodedReply decode_reply(const Message& message);
DecodedReply decode_reply(const Message&& message) = delete;  // the payload would outlive its bytes

// The payload as UTF-16LE text (see R_STRING for `odd`).
std::string reply_text(const DecodedReply& reply, bool* odd = nullptr);

}  // namespace gostop::net

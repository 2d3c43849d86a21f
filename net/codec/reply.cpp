// The head and text payload of reply bodies.
#include "net/codec/reply.h"

#include "net/codec/pkmaker.h"

namespace gostop::net {

void stCOMMAND::recv(ByteBuffer& buffer) {
  usnCommand = PKMAKER::get_Byte(buffer);
  usnCount = PKMAKER::get_short(buffer);
}

void R_STRING::recv(ByteBuffer& buffer) { strMsg = PKMAKER::get_String(buffer, &odd); }

// Takes the head off step by step, each step only when its bytes are there; the payload stays a
// view into message.body.
DecodedReply decode_reply(const Message& message) {
  DecodedReply reply;
  std::span<const std::uint8_t> rest(message.body);
  if (!rest.empty()) {
    reply.result = rest[0];
    rest = rest.subspan(1);
  }
  // A lone byte after the result is no count: it stays in the payload and count stays 0.
  if (rest.size() >= 2) {
    // Low byte first: 2C 01 gives 300, FF FF gives -1.
    reply.count = static_cast<std::int16_t>(static_cast<std::uint16_t>(rest[0] | (rest[1] << 8)));
    rest = rest.subspan(2);
  }
  reply.payload = rest;
  return reply;
}

std::string reply_text(const DecodedReply& reply, bool* odd) { return utf16le_decode(reply.payload, odd); }

}  // namespace gostop::net

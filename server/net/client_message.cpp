/*
 * Turns a received frame into a code, UTF-8 text and fields, and reads the claimed sender id from
 * the first field.
 */
#include "server/net/client_message.h"

#include "net/codec/message_assembler.h"
#include "net/codec/raw_inflater.h"
#include "net/codec/wire.h"

namespace gostop::server {

std::optional<ClientMessage> decode_client_message(std::span<const std::uint8_t> frame) {
  net::RawInflater inflater;  // sets zlib up only if the frame is flagged
  return decode_client_message(frame, inflater);
}

std::optional<ClientMessage> decode_client_message(std::span<const std::uint8_t> frame, net::RawInflater& inflater) {
  auto message = net::decode_frame(frame, inflater);
  if (!message) return std::nullopt;
  ClientMessage decoded;
  decoded.code = message->code;
  decoded.compressed = message->compressed;
  // An odd byte count is only flagged here: the rest of the body still decodes and the request
  // goes on.
  decoded.text = net::utf16le_decode(message->body, &decoded.odd_length);
  decoded.fields = net::split_fields(decoded.text);
  return decoded;
}

std::optional<std::int64_t> claimed_user_id(const ClientMessage& message) {
  // front() on an empty vector is undefined, so this test must come first.
  if (message.fields.empty()) return std::nullopt;
  return net::parse_int64(message.fields.front());
}

}  // namespace gostop::server

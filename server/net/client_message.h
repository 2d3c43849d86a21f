// One request as the server received it: the code, the header's flag and the body decoded from
// UTF-16LE to UTF-8, with the body also split into its "|"-separated fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gostop::net {
class RawInflater;
}

namespace gostop::server {

struct ClientMessage {
  std::string code;      // six ASCII digits
  bool compressed = false;
  std::string text;      // the whole body as UTF-8
  std::vector<std::string> fields;
  bool odd_length = false;  // the UTF-16LE body had an unpaired last byte (dropped)
};

// Decodes one frame (without its terminator): header check, inflation, UTF-16LE text, fields.
// nullopt for a frame that is not a well-formed message.
std::optional<ClientMessage> decode_client_message(std::span<const std::uint8_t> frame);
// The same with a connection's reusable decompressor.
std::optional<ClientMessage> decode_client_message(std::span<const std::uint8_t> frame, net::RawInflater& inflater);

// The unique id a request claims as its first field; nullopt when it has none or it is not a number.
std::optional<std::int64_t> claimed_user_id(const ClientMessage& message);

}  // namespace gostop::server

// A request as the client sends it: the seven-character header (six code digits and the compression flag)
// and the body text, every field followed by "|". Builders are pure; the connection frames and sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/codec/wire.h"

namespace gostop::net {

// One outbound request before framing.
struct Request {
  std::string header;  // e.g. "2100001": code "210000", flag '1' (compressed)
  std::string body;    // UTF-8 text; encoded as UTF-16LE when framed

  std::string_view code() const { return std::string_view(header).substr(0, 6); }
  bool compressed() const { return header.size() == kHeaderSize && header[6] == '1'; }
  bool operator==(const Request&) const = default;
};

// The frame of a request, ready for the socket (deflated when its header says so).
Bytes encode_request(const Request& request);

// A text field may go into a request body only when it holds no "|": the separator would split it and
// shift every field after it. Builders of requests with typed-in texts refuse such texts.
bool is_safe_text_field(std::string_view text);

}  // namespace gostop::net

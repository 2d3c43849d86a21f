// Encoding and decoding of whole frames, requests and replies.
#include <algorithm>

#include "net/codec/raw_deflater.h"
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void append_text(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

Bytes reply_body(std::uint8_t result, std::int16_t count, std::span<const std::uint8_t> payload) {
  Bytes body;
  body.reserve(3 + payload.size());
  const auto c = static_cast<std::uint16_t>(count);
  body.push_back(result);
  body.push_back(static_cast<std::uint8_t>(c & 0xFF));
  body.push_back(static_cast<std::uint8_t>(c >> 8));
  body.insert(body.end(), payload.begin(), payload.end());
  return body;
}

}  // namespace

bool is_valid_header(std::string_view header7) {
  return header7.size() == kHeaderSize && std::all_of(header7.begin(), header7.begin() + 6, is_digit) &&
         (header7[6] == '0' || header7[6] == '1');
}

Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body) {
  if (!is_valid_header(header7)) return {};
  if (header7[6] == '1') {
    RawDeflater deflater;
    return encode_frame(header7, body, deflater);
  }
  Bytes frame;
  frame.reserve(kHeaderSize + body.size() + kTerminator.size());
  append_text(frame, header7);
  frame.insert(frame.end(), body.begin(), body.end());
  append_text(frame, kTerminator);
  return frame;
}

Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body, RawDeflater& deflater) {
  if (!is_valid_header(header7)) return {};
  Bytes frame;
  if (header7[6] == '1') {
    const Bytes packed = deflater.deflate(body);
    if (packed.empty()) return {};  // zlib failed (even an empty body deflates to two bytes)
    frame.reserve(kHeaderSize + packed.size() + kTerminator.size());
    append_text(frame, header7);
    frame.insert(frame.end(), packed.begin(), packed.end());
  } else {
    frame.reserve(kHeaderSize + body.size() + kTerminator.size());
    append_text(frame, header7);
    frame.insert(frame.end(), body.begin(), body.end());
  }
  append_text(frame, kTerminator);
  return frame;
}

Bytes encode_text_frame(std::string_view header7, std::string_view text_utf8) {
  return encode_frame(header7, utf16le_encode(text_utf8));
}

Bytes encode_reply_frame(std::string_view code6, std::uint8_t result, std::int16_t count,
                         std::string_view text_utf8, bool compressed) {
  return encode_reply_frame_raw(code6, result, count, utf16le_encode(text_utf8), compressed);
}

Bytes encode_reply_frame_raw(std::string_view code6, std::uint8_t result, std::int16_t count,
                             std::span<const std::uint8_t> payload, bool compressed) {
  if (code6.size() != 6) return {};
  std::string header(code6);
  header.push_back(compressed ? '1' : '0');
  return encode_frame(header, reply_body(result, count, payload));
}

std::optional<Message> decode_frame(std::span<const std::uint8_t> frame) {
  if (frame.size() < kHeaderSize) return std::nullopt;
  const std::string_view header(reinterpret_cast<const char*>(frame.data()), kHeaderSize);
  if (!is_valid_header(header)) return std::nullopt;
  Message message;
  message.code.assign(header.substr(0, 6));
  message.compressed = header[6] == '1';
  const auto body = frame.subspan(kHeaderSize);
  if (!message.compressed) {
    message.body.assign(body.begin(), body.end());
  } else if (!body.empty()) {
    // A flagged frame with no body at all stands for an empty body.
    auto inflated = inflate_raw(body, kMaxBody);
    if (!inflated) return std::nullopt;
    message.body = std::move(*inflated);
  }
  return message;
}

}  // namespace gostop::net

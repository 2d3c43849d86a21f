// Encoding and decoding of whole frames, requests and replies.
#include <algorithm>

#include "net/codec/message_assembler.h"
#include "net/codec/raw_deflater.h"
#include "net/codec/raw_inflater.h"
#include "net/codec/wire.h"

namespace gostop::net {
namespace {

// Builds frames from a seven-character header, a body and the terminator, and decodes a frame
// whose terminator has been removed. The encoders end in the encode_frame overloads, where the
// last header character decides whether the body is deflated; replies first get their result byte
// and count put before the payload. Overloads without a compressor or inflater argument create one
// for the call when they need it. Encoding reports failure as empty bytes, decoding as nullopt.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void append_text(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The header, the body as given and the terminator.
Bytes frame_of(std::string_view header7, std::span<const std::uint8_t> body) {
  Bytes frame;
  frame.reserve(kHeaderSize + body.size() + kTerminator.size());
  append_text(frame, header7);
  frame.insert(frame.end(), body.begin(), body.end());
  append_text(frame, kTerminator);
  return frame;
}

Bytes reply_body(std::uint8_t result, std::int16_t count, std::span<const std::uint8_t> payload) {
  Bytes body;
  body.reserve(3 + payload.size());
  // The unsigned copy keeps the bit pattern, so the mask and shift also work for negative counts:
  // -2 becomes 0xFFFE and is written as FE then FF.
  const auto c = static_cast<std::uint16_t>(count);
  body.push_back(result);
  body.push_back(static_cast<std::uint8_t>(c & 0xFF));
  body.push_back(static_cast<std::uint8_t>(c >> 8));
  body.insert(body.end(), payload.begin(), payload.end());
  return body;
}

}  // namespace

bool is_valid_header(std::string_view header7) {
  // The size test must come first, because the digit scan and the flag test read seven characters
  // without looking at the length.
  return header7.size() == kHeaderSize && std::all_of(header7.begin(), header7.begin() + 6, is_digit) &&
         (header7[6] == '0' || header7[6] == '1');
}

Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body) {
  // Checked before the flag is read, since a shorter header has no character at index 6.
  if (!is_valid_header(header7)) return {};
  if (header7[6] == '1') {
    RawDeflater deflater;
    return encode_frame(header7, body, deflater);
  }
  return frame_of(header7, body);
}

Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body, RawDeflater& deflater) {
  if (!is_valid_header(header7)) return {};
  // The flag alone decides: with '0' the body goes out as given and the compressor passed in is
  // not touched.
  if (header7[6] != '1') return frame_of(header7, body);
  const Bytes packed = deflater.deflate(body);
  if (packed.empty()) return {};  // zlib failed (even an empty body deflates to two bytes)
  return frame_of(header7, packed);
}

Bytes encode_text_frame(std::string_view header7, std::string_view text_utf8) {
  return encode_frame(header7, utf16le_encode(text_utf8));
}

Bytes encode_reply_frame(std::string_view code6, std::uint8_t result, std::int16_t count,
                         std::string_view text_utf8, bool compressed) {
  // The encoded text is a temporary that lives until this call returns, which is long enough for
  // the span that views it.
  return encode_reply_frame_raw(code6, result, count, utf16le_encode(text_utf8), compressed);
}

Bytes encode_reply_frame_raw(std::string_view code6, std::uint8_t result, std::int16_t count,
                             std::span<const std::uint8_t> payload, bool compressed) {
  if (!compressed) {
    // Only the length is tested here; a code with a non-digit is turned down by encode_frame, with
    // the same empty result.
    if (code6.size() != 6) return {};
    return encode_frame(std::string(code6) + '0', reply_body(result, count, payload));
  }
  RawDeflater deflater;
  return encode_reply_frame_raw(code6, result, count, payload, deflater);
}

Bytes encode_reply_frame(std::string_view code6, std::uint8_t result, std::int16_t count,
                         std::string_view text_utf8, RawDeflater& deflater) {
  return encode_reply_frame_raw(code6, result, count, utf16le_encode(text_utf8), deflater);
}

Bytes encode_reply_frame_raw(std::string_view code6, std::uint8_t result, std::int16_t count,
                             std::span<const std::uint8_t> payload, RawDeflater& deflater) {
  if (code6.size() != 6) return {};
  // Appending '1' makes encode_frame deflate the whole reply body, so the result byte and count
  // are compressed along with the payload.
  return encode_frame(std::string(code6) + '1', reply_body(result, count, payload), deflater);
}

std::optional<Message> decode_frame(std::span<const std::uint8_t> frame) {
  RawInflater inflater;  // sets zlib up only if the frame is flagged
  return decode_frame(frame, inflater);
}

std::optional<Message> decode_frame(std::span<const std::uint8_t> frame, RawInflater& inflater, DropReason* why) {
  // The minimum keeps the view inside a short frame. Such a header then fails the length test, so
  // the subspan further down is reached only when all header bytes are there.
  const std::string_view header(reinterpret_cast<const char*>(frame.data()), std::min(frame.size(), kHeaderSize));
  const auto dropped = [why](DropReason reason) -> std::optional<Message> {
    // Written only on a drop; after a success the caller's variable still holds what it held
    // before.
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (!is_valid_header(header)) return dropped(DropReason::bad_header);
  Message message;
  message.code.assign(header.substr(0, 6));
  message.compressed = header[6] == '1';
  const auto body = frame.subspan(kHeaderSize);
  if (!message.compressed) {
    message.body.assign(body.begin(), body.end());
    return message;
  }
  // Without this return the inflater would find no end of stream in the empty input and the frame
  // would be dropped as broken.
  if (body.empty()) return message;  // a flagged header with no body: an empty body
  switch (inflater.inflate(body, message.body, kMaxBody)) {
    case InflateStatus::ok:
      return message;
    case InflateStatus::broken:
      return dropped(DropReason::broken_deflate);
    case InflateStatus::too_large:
      return dropped(DropReason::body_too_large);
  }
  return dropped(DropReason::broken_deflate);
}

}  // namespace gostop::net

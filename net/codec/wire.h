// The wire format shared by the client and the server.
//
// A frame is a six-digit ASCII command code, one ASCII flag byte ('1' = body is raw DEFLATE, '0' = plain),
// the body, and the five ASCII bytes "<End>". Bodies carry UTF-16LE text; a reply body starts with a
// result byte and a little-endian int16 count. Nothing here throws on bad input: every decoder returns
// an empty optional (or a status) so that a bad message is dropped and the next one is read correctly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::net {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::string_view kTerminator = "<End>";
inline constexpr std::size_t kHeaderSize = 7;          // six code digits and the flag
inline constexpr std::size_t kMaxInboundMessage = 10240;  // header and body as received, before inflation
inline constexpr std::size_t kMaxBody = 49152;         // a body after inflation

// UTF-8 <-> UTF-16LE. Decoding an odd number of bytes drops the unpaired last byte and sets *odd.
// Unpaired surrogates decode to U+FFFD.
Bytes utf16le_encode(std::string_view utf8);
std::string utf16le_decode(std::span<const std::uint8_t> bytes, bool* odd = nullptr);

// Raw DEFLATE (zlib window bits -15). inflate_raw returns nullopt on a broken stream or when the
// output would exceed `cap` bytes.
Bytes deflate_raw(std::span<const std::uint8_t> data);
std::optional<Bytes> inflate_raw(std::span<const std::uint8_t> data, std::size_t cap = kMaxBody);

// A complete message: code and flag as received, body already inflated when the flag was '1'.
struct Message {
  std::string code;  // six ASCII digits
  bool compressed = false;
  Bytes body;
};

// True when `header7` is six ASCII digits followed by '0' or '1'.
bool is_valid_header(std::string_view header7);

// Builds one frame from a seven-character header ("2100001") and a body; deflates the body when the
// header's seventh character is '1'. An invalid header gives an empty result (nothing to send).
Bytes encode_frame(std::string_view header7, std::span<const std::uint8_t> body);
// The frame of a request whose body is text fields (already joined with their "|" separators).
Bytes encode_text_frame(std::string_view header7, std::string_view text_utf8);
// The frame of a reply: result byte, int16 count, then the UTF-16LE text, compressed or plain.
Bytes encode_reply_frame(std::string_view code6, std::uint8_t result, std::int16_t count,
                         std::string_view text_utf8, bool compressed = true);
// The frame of a reply whose payload is raw bytes (the fixed-layout list records).
Bytes encode_reply_frame_raw(std::string_view code6, std::uint8_t result, std::int16_t count,
                             std::span<const std::uint8_t> payload, bool compressed = true);

// Decodes the bytes of one frame without its terminator: checks the header, inflates when flagged.
// nullopt when the header is not six digits and a '0'/'1' flag, or the body does not inflate.
std::optional<Message> decode_frame(std::span<const std::uint8_t> frame_without_terminator);

// Splits a byte stream at "<End>" into frames (without the terminator). A frame that grows past
// `max_frame` bytes is discarded up to its terminator and counted in `oversized()`; the splitter then
// resumes with the next frame. Used by the server on each connection.
class FrameSplitter {
 public:
  explicit FrameSplitter(std::size_t max_frame = kMaxInboundMessage) : max_frame_(max_frame) {}
  // Appends bytes and returns every frame they complete, oldest first.
  std::vector<Bytes> feed(std::span<const std::uint8_t> data);
  std::size_t oversized() const { return oversized_; }
  std::size_t pending() const { return buffer_.size(); }

 private:
  std::size_t max_frame_;
  Bytes buffer_;
  bool discarding_ = false;
  std::size_t oversized_ = 0;
};

// Splits a text payload at "|" into fields. "a|b|" gives {"a", "b"}; "|" gives {}; "" gives {}.
std::vector<std::string> split_fields(std::string_view text);
// Joins fields, each followed by "|" (the request body convention).
std::string join_fields(std::initializer_list<std::string_view> fields);
std::string join_fields(const std::vector<std::string>& fields);

// Strict decimal parsing of a field: optional '-', digits only, in range. nullopt otherwise.
std::optional<std::int64_t> parse_int64(std::string_view field);
std::optional<std::int32_t> parse_int32(std::string_view field);

}  // namespace gostop::net

/*
 * Writes reply fields as text, each closed by '|', and reads them back in order. The reader splits
 * the text up front and hands out one field per call. A failure clears ok_, which no read sets
 * again, so callers can read everything and test once.
 */
#include "net/codec/replies/server_reply.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/wire.h"

namespace gostop::net {

ServerReply result_reply(Msg message, std::uint8_t result) { return {message, result, {}}; }

std::string reply_text_field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A raw '|' would split the field in two, so it is replaced; nothing here turns it back.
  for (char c : text) {
    if (c == '|') {
      out += "\xEF\xBD\x9C";  // U+FF5C FULLWIDTH VERTICAL LINE
    } else {
      out += c;
    }
  }
  return out;
}

ReplyWriter& ReplyWriter::add(std::int64_t value) {
  text_ += std::to_string(value);
  text_ += '|';
  return *this;
}

ReplyWriter& ReplyWriter::add_text(std::string_view text) {
  text_ += reply_text_field(text);
  text_ += '|';
  return *this;
}

ReplyReader::ReplyReader(std::string_view text, std::size_t expected) {
  // After a failed split or a wrong count fields_ stays empty, so every later read fails.
  if (auto fields = split_request_body(text); fields && (expected == kAnyCount || fields->size() == expected)) {
    fields_ = std::move(*fields);
    ok_ = true;
  }
}

std::string_view ReplyReader::next() {
  if (!ok_ || index_ >= fields_.size()) {
    ok_ = false;
    return {};
  }
  return fields_[index_++];
}

std::int64_t ReplyReader::int64() {
  const auto value = parse_int64(next());
  if (!value) ok_ = false;
  return value.value_or(0);
}

std::int32_t ReplyReader::int32() {
  const auto value = parse_int32(next());
  if (!value) ok_ = false;
  return value.value_or(0);
}

std::int64_t ReplyReader::in_range(std::int64_t low, std::int64_t high) {
  const auto value = parse_int64(next());
  if (!value || *value < low || *value > high) {
    ok_ = false;
    // The low bound is only a filler; ok_ already marks the value as unusable.
    return low;
  }
  return *value;
}

std::string ReplyReader::text() { return std::string(next()); }

bool ReplyReader::flag() {
  const std::string_view field = next();
  if (field != "0" && field != "1") ok_ = false;
  return field == "1";
}

}  // namespace gostop::net

// A reply as the server writes it (the message, the result code and the "|"-separated text payload),
// and the field reading and writing every typed reply builder and parser in this folder shares.
//
// Every text reply has a struct of its fields, a builder `build_X_reply` giving the exact bytes the
// server sends and a strict parser `parse_X_reply` the client reads it with: the payload must be
// exactly the reply's fields, each followed by "|", every number whole decimal in its type's range.
// Results other than 0 carry no payload unless their builder says so; `result_reply` makes those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/command_table.h"

namespace gostop::net {

struct ServerReply {
  Msg message = Msg::Ping;
  std::uint8_t result = 0;
  std::string text;  // UTF-8; sent as UTF-16LE
  bool operator==(const ServerReply&) const = default;
};

// A reply of only a result code (a refusal, or a message whose reply carries nothing more).
ServerReply result_reply(Msg message, std::uint8_t result);

// A text made safe for one reply field: "|" would split it, so it becomes the full-width bar.
std::string reply_text_field(std::string_view text);

// Builds a reply payload field by field; every field is followed by "|".
class ReplyWriter {
 public:
  ReplyWriter& add(std::int64_t value);
  ReplyWriter& add(std::int32_t value) { return add(static_cast<std::int64_t>(value)); }
  ReplyWriter& add_text(std::string_view text);  // written through reply_text_field
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Reads a payload of exactly `expected` fields (or, with `expected` = kAnyCount, any number). It
// holds while every read succeeded; a parser reads each field and checks `ok()` once at the end.
class ReplyReader {
 public:
  static constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);
  ReplyReader(std::string_view text, std::size_t expected);

  std::int64_t int64();
  std::int32_t int32();
  // A whole number in [low, high].
  std::int64_t in_range(std::int64_t low, std::int64_t high);
  std::string text();
  bool flag();  // exactly "0" or "1"
  std::size_t size() const { return fields_.size(); }
  bool ok() const { return ok_; }

 private:
  std::string_view next();

  std::vector<std::string_view> fields_;
  std::size_t index_ = 0;
  bool ok_ = false;
};

}  // namespace gostop::net

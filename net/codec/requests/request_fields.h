// Writing and strict reading of request bodies: fields in decimal or plain text, each followed by "|".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::net {

// Builds a body field by field; every field is followed by "|", the last one too.
class RequestBodyWriter {
 public:
  RequestBodyWriter& add(std::int64_t value);
  RequestBodyWriter& add(std::int32_t value);
  RequestBodyWriter& add(std::string_view text);
  RequestBodyWriter& add_flag(bool flag);  // "1" or "0"
  std::string take() { return std::move(body_); }

 private:
  std::string body_;
};

// Splits a body into its fields. nullopt unless the body is a sequence of fields each ending in "|"
// (an empty body has no fields). Empty fields are kept: "a||" is {"a", ""}.
std::optional<std::vector<std::string_view>> split_request_body(std::string_view body);

// Reads the fields of a body in order. It holds when the body has exactly the expected number of fields
// and every typed read so far succeeded; a parser reads each field and checks `ok()` once at the end.
// The body text must outlive the reader.
class RequestFieldReader {
 public:
  RequestFieldReader(std::string_view body, std::size_t expected_fields);

  std::int64_t int64();
  std::int32_t int32();
  std::string text();
  bool flag();  // exactly "0" or "1"
  bool ok() const { return ok_; }

 private:
  std::string_view next();

  std::vector<std::string_view> fields_;
  std::size_t index_ = 0;
  bool ok_ = false;
};

}  // namespace gostop::net

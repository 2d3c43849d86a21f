/*
 * Writes "|"-terminated fields and reads them back strictly. The reader's constructor splits the
 * body and checks the field count; each typed read then takes the next field, and a failure clears
 * ok_ for good, so one check at the end covers them all.
 */
#include "net/codec/requests/request_fields.h"

#include "net/codec/wire.h"

namespace gostop::net {

RequestBodyWriter& RequestBodyWriter::add(std::int64_t value) {
  body_ += std::to_string(value);
  body_ += '|';
  return *this;
}

RequestBodyWriter& RequestBodyWriter::add(std::int32_t value) {
  return add(static_cast<std::int64_t>(value));
}

// Text is written unescaped, so it must hold no "|".
RequestBodyWriter& RequestBodyWriter::add(std::string_view text) {
  body_ += text;
  body_ += '|';
  return *this;
}

RequestBodyWriter& RequestBodyWriter::add_flag(bool flag) { return add(std::string_view(flag ? "1" : "0")); }

// The views point into the caller's text; no characters are copied.
std::optional<std::vector<std::string_view>> split_request_body(std::string_view body) {
  std::vector<std::string_view> fields;
  while (!body.empty()) {
    const std::size_t bar = body.find('|');
    if (bar == std::string_view::npos) return std::nullopt;  // a last field without its "|"
    fields.push_back(body.substr(0, bar));
    body.remove_prefix(bar + 1);
  }
  return fields;
}

// A wrong count leaves ok_ false and fields_ empty, so later reads return their defaults.
RequestFieldReader::RequestFieldReader(std::string_view body, std::size_t expected_fields) {
  if (auto fields = split_request_body(body); fields && fields->size() == expected_fields) {
    fields_ = std::move(*fields);
    ok_ = true;
  }
}

std::string_view RequestFieldReader::next() {
  if (!ok_ || index_ >= fields_.size()) {
    ok_ = false;
    return {};
  }
  return fields_[index_++];
}

// A failed read yields 0, so a 0 means nothing until ok() is checked.
std::int64_t RequestFieldReader::int64() {
  const auto value = parse_int64(next());
  if (!value) ok_ = false;
  return value.value_or(0);
}

std::int32_t RequestFieldReader::int32() {
  const auto value = parse_int32(next());
  if (!value) ok_ = false;
  return value.value_or(0);
}

std::string RequestFieldReader::text() { return std::string(next()); }

bool RequestFieldReader::flag() {
  const std::string_view field = next();
  if (field != "0" && field != "1") ok_ = false;
  return field == "1";
}

}  // namespace gostop::net

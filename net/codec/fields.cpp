// Text fields of request and reply bodies, and strict number parsing.
#include <algorithm>
#include <charconv>

#include "net/codec/wire.h"

namespace gostop::net {
namespace {

// Joins fields into bar-terminated text, splits such text again, and reads a single field as a
// decimal integer. A bar ends a field rather than separating two, so "a|b|" and "a|b" both split
// into a and b. Text made only of one bar stands for no fields, which means a list holding one
// empty field comes back empty.
template <typename T>
std::optional<T> parse_strict(std::string_view field) {
  if (field.empty() || field == "-") return std::nullopt;
  T value{};
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value, 10);
  // Stopping before the end counts as failure, so "12x" gives nothing rather than 12. A value out
  // of range for T is an error too, such as 2147483648 for a 32-bit field.
  if (ec != std::errc{} || ptr != field.data() + field.size()) return std::nullopt;
  return value;
}

// Every field followed by "|"; no field at all gives "|".
template <typename Fields>
std::string join_all(const Fields& fields) {
  if (fields.size() == 0) return "|";
  std::string out;
  for (const auto& field : fields) {
    out.append(field);
    out.push_back('|');
  }
  return out;
}

}  // namespace

std::vector<std::string> split_fields(std::string_view text) {
  std::vector<std::string> fields;
  if (text.empty() || text == "|") return fields;
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      // Text after the last bar is kept as a field, but a closing bar adds no empty one.
      if (start < text.size()) fields.emplace_back(text.substr(start));
      break;
    }
    fields.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return fields;
}

std::string join_fields(std::initializer_list<std::string_view> fields) { return join_all(fields); }

std::string join_fields(const std::vector<std::string>& fields) { return join_all(fields); }

std::optional<std::int64_t> parse_int64(std::string_view field) { return parse_strict<std::int64_t>(field); }
std::optional<std::int32_t> parse_int32(std::string_view field) { return parse_strict<std::int32_t>(field); }

}  // namespace gostop::net

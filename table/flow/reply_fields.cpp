/*
 * Splits reply text at its bars and reads single fields as numbers; a bad index or bad number
 * gives nothing, not an exception.
 */
#include "table/flow/reply_fields.h"

#include <charconv>
#include <limits>

namespace gostop::table::flow {

std::vector<std::string> split_reply_fields(std::string_view text) {
  std::vector<std::string> out;
  // Without this test a lone bar would give one empty field.
  if (text.empty() || text == "|") return out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      break;
    }
    // Empty fields in the middle are kept, so later indexes hold: "a||b" gives "a", "" and "b".
    out.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
}

std::optional<std::int64_t> field_i64(const std::vector<std::string>& fields, std::size_t i) {
  if (i >= fields.size()) return std::nullopt;
  const std::string& f = fields[i];
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  // The whole field must be used up: "12x" stops at the x and is refused.
  if (ec != std::errc{} || end != f.data() + f.size() || f.empty()) return std::nullopt;
  return v;
}

std::optional<std::int32_t> field_i32(const std::vector<std::string>& fields, std::size_t i) {
  const auto v = field_i64(fields, i);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*v);
}

}  // namespace gostop::table::flow

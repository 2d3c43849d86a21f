// Reading the "|"-separated text of a reply: the fields and their numbers, refusing what does not
// parse instead of guessing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gostop::table::flow {

// "a|b|" gives {"a", "b"}; a last field without its "|" is kept; "" and "|" give nothing.
std::vector<std::string> split_reply_fields(std::string_view text);

// Field `i` as a whole decimal number within the type's range, or nothing.
std::optional<std::int64_t> field_i64(const std::vector<std::string>& fields, std::size_t i);
std::optional<std::int32_t> field_i32(const std::vector<std::string>& fields, std::size_t i);

}  // namespace gostop::table::flow

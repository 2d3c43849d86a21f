// Small helpers for reading numbers out of sprite names ("img_card_3_2", "img_timer_7").
#pragma once

#include <optional>
#include <string_view>

namespace gostop::art {

// The name without `prefix`, or nullopt when it does not start with it.
std::optional<std::string_view> after_prefix(std::string_view name, std::string_view prefix);

// A whole non-negative decimal number of 1 to 9 digits, nothing else; nullopt otherwise.
std::optional<int> parse_number(std::string_view digits);

// A number right after `prefix` with nothing following it.
std::optional<int> number_after(std::string_view name, std::string_view prefix);

}  // namespace gostop::art

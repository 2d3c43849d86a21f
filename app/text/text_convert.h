// Small conversions for the fields of server messages and fixed-width records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gostop::app {

// The UTF-8 text of a fixed-size UTF-16 character array, skipping every zero unit wherever it stands.
std::string ConvertString(std::span<const char16_t> chars);

// False only for the exact text "0"; every other text, the empty one included, is true.
bool ConvertBool(std::string_view text);

// 1 for true, 0 for false.
std::int32_t ConvertBooltoInt(bool value);

}  // namespace gostop::app

/*
 * Filters zero units out before the UTF-8 conversion, so padding and embedded zeros alike vanish,
 * and maps flags between text, bool and integer.
 */
#include "app/text/text_convert.h"

#include "text/utf16.h"

namespace gostop::app {

std::string ConvertString(std::span<const char16_t> chars) {
  std::u16string units;
  units.reserve(chars.size());
  for (char16_t c : chars) {
    if (c != 0) units.push_back(c);
  }
  return text::utf16_to_utf8(units);
}

bool ConvertBool(std::string_view text) { return text != "0"; }

std::int32_t ConvertBooltoInt(bool value) { return value ? 1 : 0; }

}  // namespace gostop::app

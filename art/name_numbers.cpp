/*
 * Takes sprite names apart by cutting off a known prefix and reading the rest as decimal digits,
 * with nullopt standing for failure at either step.
 */
#include "art/name_numbers.h"

namespace gostop::art {

std::optional<std::string_view> after_prefix(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return name.substr(prefix.size());
}

std::optional<int> parse_number(std::string_view digits) {
  // Nine digits give at most 999999999, which fits a 32-bit int.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> number_after(std::string_view name, std::string_view prefix) {
  auto rest = after_prefix(name, prefix);
  return rest ? parse_number(*rest) : std::nullopt;
}

}  // namespace gostop::art

#include "app/text/money_text.h"

#include <string_view>

#include "text/digit_grouping.h"

namespace gostop::app {
namespace {

constexpr std::int64_t kMan = 10'000;
constexpr std::int64_t kEok = 100'000'000;
constexpr std::int64_t kJo = 1'000'000'000'000;

constexpr std::string_view kHighlight = "[FFE383]";
constexpr std::string_view kEndColour = "[-]";

// One range of the unit text: the top unit's word, the lower unit's word ("" for plain 냥), and the
// divisors that give the two numbers.
struct UnitRange {
  std::string_view top_word;
  std::string_view rest_word;
  std::int64_t top_div;
  std::int64_t rest_div;
};

std::string plain(std::int64_t money, int style) {
  const std::string digits = std::to_string(money);
  switch (style) {
    case kMoneyWithUnit: return digits + "냥";
    case kMoneyPlain: return digits;
    default: return std::string(kHighlight) + digits + std::string(kEndColour) + "냥";
  }
}

std::string with_units(std::int64_t money, int style, const UnitRange& r) {
  const std::string top = std::to_string(money / r.top_div);
  const std::int64_t rest_value = (money % r.top_div) / r.rest_div;
  std::string out;
  const bool two = rest_value != 0;
  const std::string rest = std::to_string(rest_value);
  const std::string hl(kHighlight);
  const std::string end(kEndColour);
  switch (style) {
    case kMoneyWithUnit:
      out = top + std::string(r.top_word);
      out += two ? " " + rest + std::string(r.rest_word) + "냥" : "냥";
      break;
    case kMoneyPlain:
      out = top + std::string(r.top_word);
      if (two) out += " " + rest + std::string(r.rest_word);
      break;
    default:
      out = hl + top + end + std::string(r.top_word);
      if (two) {
        // The plain-냥 lower part keeps its 냥; the 만 and 억 lower parts end with their unit only.
        out += " " + hl + rest + end + std::string(r.rest_word);
        if (r.rest_word.empty()) out += "냥";
      } else {
        out += "냥";
      }
      break;
  }
  return out;
}

}  // namespace

std::string ConvertGameMoney(std::int64_t money, int unit_style) {
  if (unit_style != kMoneyWithUnit && unit_style != kMoneyPlain && unit_style != kMoneyHighlighted) {
    return {};
  }
  if (money < kMan) return plain(money, unit_style);
  if (money < kEok) return with_units(money, unit_style, {"만", "", kMan, 1});
  if (money < kJo) return with_units(money, unit_style, {"억", "만", kEok, kMan});
  return with_units(money, unit_style, {"조", "억", kJo, kEok});
}

std::string GetStringMoney(std::int64_t money) {
  if (money <= 0) return {};
  return text::group_digits(money);
}

}  // namespace gostop::app

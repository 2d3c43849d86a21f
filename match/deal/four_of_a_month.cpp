#include "match/deal/four_of_a_month.h"

namespace gostop::match {

std::array<Serial, 4> four_card_of_hand(std::span<const Serial> hand) {
  for (int month = 0; month < kMonthCount; ++month) {
    std::array<Serial, 4> found{kNoCard, kNoCard, kNoCard, kNoCard};
    size_t n = 0;
    for (Serial s : hand) {
      if (is_month_card(s) && s / 4 == month && n < 4) found[n++] = s;
    }
    if (n == 4) return found;
  }
  return {kNoCard, kNoCard, kNoCard, kNoCard};
}

bool has_four_of_a_month(std::span<const Serial> hand) { return four_card_of_hand(hand)[0] != kNoCard; }

std::optional<int> board_four_of_a_month(const Table& t) {
  for (int month = 0; month < kMonthCount; ++month) {
    if (board_count_of_month(t, month) == 4) return month;
  }
  return std::nullopt;
}

}  // namespace gostop::match

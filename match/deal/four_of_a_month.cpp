/*
 * Finds a month held four times by counting cards per month index (serial / 4), skipping serials
 * that are not month cards. has_four_of_a_month depends on four_card_of_hand filling its first
 * entry only when such a month exists.
 */
#include "match/deal/four_of_a_month.h"

namespace gostop::match {

std::array<Serial, 4> four_card_of_hand(std::span<const Serial> hand) {
  std::array<int, kMonthCount> held{};
  for (Serial s : hand) {
    if (is_month_card(s)) ++held[static_cast<size_t>(s / 4)];
  }
  for (int month = 0; month < kMonthCount; ++month) {
    if (held[static_cast<size_t>(month)] < 4) continue;
    std::array<Serial, 4> found{kNoCard, kNoCard, kNoCard, kNoCard};
    size_t n = 0;
    for (Serial s : hand) {
      // The n < 4 bound keeps writes inside the array even if the hand repeats a serial.
      if (is_month_card(s) && s / 4 == month && n < 4) found[n++] = s;
    }
    return found;
  }
  return {kNoCard, kNoCard, kNoCard, kNoCard};
}

bool has_four_of_a_month(std::span<const Serial> hand) { return four_card_of_hand(hand)[0] != kNoCard; }

std::optional<int> board_four_of_a_month(const Table& t) {
  std::array<int, kMonthCount> on_board{};
  for (const auto& c : t.board) {
    if (is_month_card(c.serial)) ++on_board[static_cast<size_t>(c.serial / 4)];
  }
  for (int month = 0; month < kMonthCount; ++month) {
    if (on_board[static_cast<size_t>(month)] == 4) return month;
  }
  return std::nullopt;
}

}  // namespace gostop::match

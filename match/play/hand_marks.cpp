/*
 * Marks each hand card by weighing how many cards of its month lie on the board against how many
 * the hand holds. Both counts are finished before any card is judged, and the first matching case
 * decides. The table is only read.
 */
#include "match/play/hand_marks.h"

#include <algorithm>
#include <cstdint>

namespace gostop::match {

std::vector<HandMarks> SetCardState(std::span<const Serial> hand, const Table& t,
                                    const std::array<bool, kMonthCount>& arCheckMonth,
                                    std::span<const Serial> mission) {
  std::vector<HandMarks> marks;
  SetCardState(hand, t, arCheckMonth, mission, marks);
  return marks;
}

void SetCardState(std::span<const Serial> hand, const Table& t, const std::array<bool, kMonthCount>& arCheckMonth,
                  std::span<const Serial> mission, std::vector<HandMarks>& marks) {
  marks.assign(hand.size(), HandMarks{});
  std::array<int, kMonthCount> board{};
  std::array<int, kMonthCount> held{};
  for (const auto& b : t.board) {
    // The guard keeps serial / 4 inside the month arrays.
    if (is_month_card(b.serial)) ++board[static_cast<size_t>(b.serial / 4)];
  }
  for (Serial h : hand) {
    if (is_month_card(h)) ++held[static_cast<size_t>(h / 4)];
  }
  // The mission's serials as bits (every card and the two stand-ins fit below 64).
  constexpr Serial kBits = 64;
  std::uint64_t mission_bits = 0;
  for (Serial m : mission) {
    if (m >= 0 && m < kBits) mission_bits |= std::uint64_t{1} << m;
  }
  auto in_mission = [&](Serial c) {
    // The range check also keeps the shift below the word's 64 bits; other serials are searched
    // for in the list.
    if (c >= 0 && c < kBits) return (mission_bits >> c & 1U) != 0;
    return std::find(mission.begin(), mission.end(), c) != mission.end();
  };
  for (size_t i = 0; i < hand.size(); ++i) {
    const Serial c = hand[i];
    HandMarks& mk = marks[i];
    mk.ismission = in_mission(c);
    if (!is_month_card(c)) continue;
    const int month = c / 4;
    const int B = board[static_cast<size_t>(month)];
    const int H = held[static_cast<size_t>(month)];
    // A month flagged by a ppuk is judged before the plain counts.
    if (arCheckMonth[static_cast<size_t>(month)]) {
      if (H == 2) {
        mk.ismysafecard = true;
      } else if (B > 0) {
        mk.issafecard = true;
      }
    } else if (B == 0) {
      // With B at 3, or 2 and 2, all four cards of the month are accounted for.
      mk.isshake = H == 3;
    } else if (B == 3 || (B == 2 && H == 2)) {
      mk.issafecard = true;
    } else if (H == 3) {
      mk.isbomb = true;
      mk.issafecard = true;
    } else {
      mk.isfirstput = true;
    }
  }
}

}  // namespace gostop::match

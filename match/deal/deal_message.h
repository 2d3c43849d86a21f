#pragma once
// The deal: the 21-field deal payload and the 28 deal moves that carry it out.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

// The cards of one deal as one side sees them. In a seat view the opponent's cards are 52s.
struct DealCards {
  std::array<Serial, 8> board{};       // fields 0..3, then 9..12
  std::array<Serial, 10> local{};      // fields 4..8, then 13..17
  std::array<Serial, 10> opponent{};   // 52s in a seat view
  std::array<Serial, 3> replacements{kNoCard, kNoCard, kNoCard};  // fields 18..20
};

inline constexpr int kDealMoveCount = 28;

// Reads the deal payload: 21 "|"-terminated decimal serials. The last separator is optional.
// Board and hand fields must be 0..50, replacement fields -1..50; anything else is refused
// with a message in `error`.
std::optional<DealCards> parse_divide_card(std::string_view payload, std::string* error = nullptr);
// Writes the payload the local side of `cards` receives.
std::string divide_card_payload(const DealCards& cards);

// The 28 deal moves, from the deck, type 7, start 100 * i + 100 ms, 200 ms each.
std::vector<stCARDMOVE> deal_moves(const DealCards& cards, bool local_first);
// Milliseconds from the deal's start until the local hand is sorted and the opening
// board is tidied (300 ms after the last move ends).
inline constexpr std::int64_t kDealSettleMs = 100 * 27 + 100 + 200 + 300;

// The board, hands and replacement fields for a deal from a full model's deck: cards are
// taken from the top in the order of the deal moves. Replacements are left at -1 here.
DealCards deal_from_top(const Table& full, bool local_first);

// The deal as one seat receives it, from a full model's deal (whose local side is seat A):
// `for_local_side` names seat A, otherwise the other seat. The other hand becomes face-down.
DealCards seat_deal(const DealCards& full, bool for_local_side);

}  // namespace gostop::match

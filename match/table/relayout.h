#pragma once
// Which card groups are laid out again after a list of moves, and when (DelaySort): each
// rule looks at the last matching move of the list and fires when that move ends.

#include <cstdint>
#include <span>
#include <vector>

#include "match/table/card_move.h"

namespace gostop::match {

struct Relayout {
  enum class Group {
    local_hand,
    opponent_hand,
    deck,
    local_piles,
    opponent_piles,
    board_slot_left,  // the slot the card `card` left
    all_board_slots,
    waiting_area,
  } group = Group::local_hand;
  std::int64_t at_ms = 0;
  Serial card = kNoCard;  // for board_slot_left
  bool operator==(const Relayout&) const = default;
};

// The re-layouts of a move list. With `bDivide` (the deal) a move into the local hand
// schedules none.
std::vector<Relayout> DelaySort(std::span<const stCARDMOVE> moves, bool bDivide);

}  // namespace gostop::match

#pragma once
// Where cards lie on the table: landing places of a card joining a group and the
// re-layout places of every card of a group, in card-container units.

#include <cstdint>
#include <optional>

#include "match/cards.h"

namespace gostop::match {

struct Place {
  float x = 0;
  float y = 0;
  std::int32_t depth = 0;
  bool operator==(const Place&) const = default;
};

struct SlotPosition {
  float x = 0;
  float y = 0;
};

// Fixed position of a board slot 0..11; nullopt for other numbers.
std::optional<SlotPosition> slot_position(int slot);
// Fixed position of a first-player selection card by its slot number; nullopt otherwise.
std::optional<SlotPosition> selection_position(int boardnum);

// Landing place of a card joining group `pos` (CARD_POS), n = the group's count with the
// new card. For the board, `slot` names the slot and the depth is 0 (the slot landing
// decides it). Nullopt for the deck (no motion) and for positions without a place.
std::optional<Place> landing_place(std::int32_t pos, int n, int slot = 0);

// Re-layout place of card i (from 0) of a group holding n cards.
// Piles use the pile table (steps by n); the local hand is the sorted order.
std::optional<Place> relayout_place(std::int32_t pos, int i, int n, int slot = 0);

}  // namespace gostop::match

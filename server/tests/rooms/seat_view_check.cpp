/*
 * Compares a seat's own table with the server's full one and returns the first difference as text,
 * empty when they agree.
 */
#include "server/tests/rooms/seat_view_check.h"

#include <algorithm>

namespace gostop::server::testing {

using namespace gostop::match;

std::string compare_seat_view(const Table& full, const Table& view, int seat_index) {
  if (view.slots != full.slots) return "board slots differ";
  for (std::int32_t p = CARDPOS_P1_KWANG; p <= CARDPOS_P2_P; ++p) {
    // The view puts its own player first, so for seat_index 1 each even position is checked
    // against the odd one after it and back: 12 against 13, 13 against 12.
    const std::int32_t q = seat_index == 0 ? p : (p % 2 == 0 ? p + 1 : p - 1);
    if (view.pile(p) != full.pile(q)) return "pile " + std::to_string(p) + " differs";
  }
  const Side own = seat_index == 0 ? Side::local : Side::opponent;
  // Sorted copies make the order of cards in the hand irrelevant, while a missing or doubled card
  // still shows.
  auto a = view.hand(Side::local);
  auto b = full.hand(own);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b) return "own hand differs";
  if (view.hand(Side::opponent).size() != full.hand(other_side(own)).size()) return "opponent hand size differs";
  if (view.deck.size() != full.deck.size()) return "deck size differs";
  return {};
}

}  // namespace gostop::server::testing

#pragma once
// A read-only view of one player's four captured piles, in pile order (first captured first).

#include <algorithm>
#include <array>
#include <span>

#include "match/cards.h"

namespace gostop::match {

// The player's brights, animals, ribbons and junk as lists of serials. Views only: the table
// model (or a test, or the calculator) owns the lists.
struct PilesView {
  std::span<const Serial> bright;
  std::span<const Serial> animal;
  std::span<const Serial> ribbon;
  std::span<const Serial> junk;
};

// True when the list holds the serial.
inline bool pile_holds(std::span<const Serial> pile, Serial card) {
  return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// How many of the given cards the list holds.
template <std::size_t N>
int pile_holds_count(std::span<const Serial> pile, const std::array<Serial, N>& cards) {
  int n = 0;
  for (Serial c : cards) n += pile_holds(pile, c) ? 1 : 0;
  return n;
}

// Which player a rule is applied for: the player at this client or the other one.
enum class Side { local, opponent };

inline constexpr Side other_side(Side s) { return s == Side::local ? Side::opponent : Side::local; }

}  // namespace gostop::match

/*
 * Decides from the hand and the card's marks whether to offer a shake; three of a month need the
 * shake mark, four do not.
 */
#include "match/steal/shake.h"

#include <algorithm>

namespace gostop::match {

bool offers_shake(std::span<const Serial> hand, Serial card, bool has_shake_mark, bool has_bomb_mark) {
  if (!is_month_card(card) || has_bomb_mark) return false;
  const auto same = std::count_if(hand.begin(), hand.end(), [&](Serial c) { return same_month(c, card); });
  if (same < 3) return false;
  return has_shake_mark || same == 4;
}

}  // namespace gostop::match

#pragma once
// Shaking: when touching a hand card offers the shake question instead of playing the card.

#include <span>

#include "match/cards.h"

namespace gostop::match {

// The touched card offers a shake when the hand holds three or four cards of its month, the
// card has no bomb mark, and it shows the shake mark or the hand holds all four.
bool offers_shake(std::span<const Serial> hand, Serial card, bool has_shake_mark, bool has_bomb_mark);

}  // namespace gostop::match

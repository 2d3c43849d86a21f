#pragma once
// Whether the game's mission multiplies a winner's final score, and by how much.

#include "match/deal/mission.h"
#include "match/score/piles.h"

namespace gostop::match {

// The text missions 31 and 32 always multiply; a card mission multiplies when its success mark
// is shown and the strip's first card was captured by the scorer (down arrow for the local
// player, up arrow for the opponent). Returns the multiplier, or 1 when the mission does not apply.
int mission_multiplier_for(const MissionStrip& strip, Side scorer);

// A reward mission completed by a local winner (bCheckZeltMisson, reported with the result).
bool reward_mission_won(const MissionStrip& strip, Side scorer);

}  // namespace gostop::match

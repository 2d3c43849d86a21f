#pragma once
// The combination check after a capture: which sets the captured cards completed or threaten,
// the bright effects and the once-per-game seven-animal effect.

#include <span>
#include <vector>

#include "match/score/effects.h"
#include "match/score/piles.h"

namespace gostop::match {

struct CombinationInput {
  Side player = Side::local;          // who captured
  std::span<const Serial> captured;   // the cards captured this turn
  PilesView player_piles;             // the capturer's piles after the capture
  PilesView other_piles;              // the other player's piles
  bool mungdda_played = false;        // bMungdda: the seven-animal effect already played this game
};

struct CombinationEffects {
  std::vector<Collection_Animation> effects;  // in the order they start
  bool mungdda_played = false;                // bMungdda after the check
  int placement = 0;                          // the Gwang and Dan selectors: 0 local, 1 opponent
};

CombinationEffects check_combinations(const CombinationInput& in);

// bMungdda after the check alone (check_combinations(in).mungdda_played), without building the
// effect list: for a side that keeps the flag but shows no effects.
bool mungdda_played_after(const CombinationInput& in);

}  // namespace gostop::match

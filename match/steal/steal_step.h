#pragma once
// The junk steal applied to the table: the taken junk cards move from the victim's junk pile to
// the stealer's, with their card moves, the voice and the timing of what follows.

#include <cstdint>
#include <string_view>
#include <vector>

#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

inline constexpr std::int64_t kStealMoveMs = 200;       // each taken card's move, and the step time
inline constexpr std::int64_t kAfterStealCheckMs = 200; // the end-of-turn check waits this after the step

struct StealStep {
  int count = 0;                    // junk asked for
  std::vector<Serial> taken;        // in the order taken
  std::vector<stCARDMOVE> moves;    // type 13, start 0, 200 ms; already applied to the table
  std::string_view voice;           // "GS_2GET_W", "GS_GET_W" or none
  std::int64_t step_ms = 0;         // 0 when nothing was asked for, else 200
  // After a played bonus card the same player plays again (the turn timer restarts); otherwise
  // the end-of-turn check runs after step_ms + 200.
  bool same_player_again = false;
  std::int64_t check_after_ms = 0;
};

// SetSteal: `stealer` takes junk from the other player as the steal list `Cards` asks;
// `bZoker` when the steal follows a played bonus card. Both scores are recounted after step_ms.
StealStep SetSteal(Table& t, Side stealer, std::string_view Cards, bool bZoker);

}  // namespace gostop::match

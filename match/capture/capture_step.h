#pragma once
// The capture step after a card play: slot by slot, which board cards the player takes into
// which pile, the months that are finished, and the junk steals the turn earns.

#include <cstdint>
#include <string>
#include <vector>

#include "match/play/turn_state.h"
#include "match/score/effects.h"
#include "match/table/card_move.h"
#include "match/table/table_model.h"

namespace gostop::match {

struct CaptureInput {
  Side player = Side::local;  // who played
  bool bZzok = false;
  bool bDdaDdak = false;
  bool bFirst4Card = false;
};

struct CaptureResult {
  std::vector<stCARDMOVE> moves;    // board to pile, in slot order; already applied
  std::vector<Serial> captured;     // the turn's captures, for the combination and mission checks
  std::vector<int> steal_entries;   // bonus serials and the codes 2, 3, 4, 5 (before padding)
  std::string steal_list;           // eight "|"-terminated entries, padded with "-1"
  bool board_cleared = false;       // ANI_CLEAN 200 ms after the step
  bool first_double_voice = false;  // GS_FIRST4CARD_W
  bool last_card = false;           // the hand was empty: the steal list was emptied
};

// Runs the capture step (SetBoardMove) on the table and turn state. Afterwards the turn's
// card fields (BoardPutCard, BoardTurnCard, BoardSlectCard1, BoardSlectCard2) are -1.
// The caller hands `steal_list` to the junk steal for `player` and `captured` to the
// combination check and the mission check.
CaptureResult SetBoardMove(Table& t, TurnState& s, const CaptureInput& in);
// The same into `out`, whose lists are emptied first and keep their storage (a caller running
// many turns reuses one result).
void SetBoardMove(Table& t, TurnState& s, const CaptureInput& in, CaptureResult& out);

// The combination check's input in cards: the turn's captures of one side.
inline constexpr std::int64_t kStealDelayMs = 500;       // SetSteal after the capture step
inline constexpr std::int64_t kCombinationDelayMs = 300;  // CheckAnimation after the capture step

}  // namespace gostop::match

// The capture step and the combination check of the match controller: both run on the bound model
// at once (the rules core's capture and combination results), and timed routines carry them out on
// the table afterwards (card moves, re-layouts, effects, the junk steal).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/capture/capture_step.h"
#include "match/score/combination_check.h"
#include "match/table/card_move.h"
#include "platform/runtime/routine.h"

namespace gostop::table {

class Animation_Manager;
class CardManager;
class GameMain;
class TableContext;

// The two routines of the match controller that follow a card play.
class CaptureRoutines {
 public:
  // The routines move cards through the scene controller, find slots on the board and place the
  // effects they start.
  CaptureRoutines(TableContext& ctx, GameMain& main, CardManager& cards, Animation_Manager& ani)
      : ctx_(ctx), main_(main), cards_(cards), ani_(ani) {}

  // The capture step for the player `Unique` on the model now, and on the table after fDelayTime
  // seconds (real time).
  void SetBoardMove(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card, float fDelayTime);
  // The capture step and the combination check on the bound model now; `last` holds the step's
  // result. False without a bound model.
  bool capture_now(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card);
  // After fDelayTime seconds (real time): the last capture step carried out on the table, then its
  // combination effects.
  void show_capture(std::int64_t Unique, float fDelayTime);

  // The mission check of one captured card (CheckMissionUser(Unique, delay s, serial)), as it is shown.
  std::function<void(std::int64_t, float, match::Serial)> mission_check;
  // The junk steal (SetSteal(Unique, delay ms, steal list, bZoker)), as it is shown.
  std::function<void(std::int64_t, std::int64_t, const std::string&, bool)> steal;
  // The last capture step's result as the rules core gave it.
  match::CaptureResult last;

 private:
  platform::Routine board_move(std::int64_t Unique, double delay, match::CaptureResult step,
                               match::CombinationEffects combination);
  platform::Routine check_animation(std::int64_t Unique, double delay, match::CombinationEffects combination);
  void run_capture(std::int64_t Unique, const match::CaptureResult& step, match::CombinationEffects combination);
  void run_check(std::int64_t Unique, const match::CombinationEffects& combination);

  match::CombinationEffects combination_;  // the combination check of the last capture step
  TableContext& ctx_;
  GameMain& main_;
  CardManager& cards_;
  Animation_Manager& ani_;
};

}  // namespace gostop::table

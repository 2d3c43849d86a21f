// The capture step and the combination check as timed routines: they run the rules core's capture
// and combination results on the match controller's model and carry them out on the table (card
// moves, re-layouts, effects, the junk steal).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/capture/capture_step.h"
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

  // After fDelayTime seconds (real time): the capture step for the player `Unique`.
  void SetBoardMove(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card, float fDelayTime);
  // After fDelay seconds (real time): the effects of the sets, brights and animals just captured.
  void CheckAnimation(std::int64_t Unique, float fDelay, std::vector<match::stCARDMOVE> ltempCardMove);

  // The mission check of one captured card (CheckMissionUser(Unique, delay s, serial)).
  std::function<void(std::int64_t, float, match::Serial)> mission_check;
  // The junk steal (SetSteal(Unique, delay ms, steal list, bZoker)).
  std::function<void(std::int64_t, std::int64_t, const std::string&, bool)> steal;
  // The last capture step's result as the rules core gave it.
  match::CaptureResult last;

 private:
  platform::Routine board_move(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card, double delay);
  platform::Routine check_animation(std::int64_t Unique, double delay, std::vector<match::stCARDMOVE> moves);
  void run_capture(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card);
  void run_check(std::int64_t Unique, const std::vector<match::stCARDMOVE>& moves);

  TableContext& ctx_;
  GameMain& main_;
  CardManager& cards_;
  Animation_Manager& ani_;
};

}  // namespace gostop::table

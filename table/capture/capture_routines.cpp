#include "table/capture/capture_routines.h"

#include <map>

#include "app/sound/sound_idx.h"
#include "match/score/combination_check.h"
#include "table/cards/card_manager.h"
#include "table/effects/animation_manager.h"
#include "table/scene/scene_controller.h"
#include "table/scene/table_context.h"

namespace gostop::table {

void CaptureRoutines::SetBoardMove(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card,
                                   float fDelayTime) {
  ctx_.routines.start(board_move(Unique, bZzok, bDdaDdak, bFirst4Card, fDelayTime));
}

platform::Routine CaptureRoutines::board_move(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card,
                                              double delay) {
  co_await platform::wait_realtime(delay);
  run_capture(Unique, bZzok, bDdaDdak, bFirst4Card);
}

void CaptureRoutines::run_capture(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card) {
  match::Table* model = ctx_.model();
  match::TurnState* state = ctx_.state();
  if (!model || !state) {
    ctx_.app.log.line("SetBoardMove: no table model bound");
    return;
  }
  match::CaptureInput in;
  in.player = ctx_.is_local(Unique) ? match::Side::local : match::Side::opponent;
  in.bZzok = bZzok;
  in.bDdaDdak = bDdaDdak;
  in.bFirst4Card = bFirst4Card;
  last = match::SetBoardMove(*model, *state, in);

  // The moves come slot by slot; each slot's moves are carried out, then re-laid out together.
  auto& main = main_;
  std::vector<match::stCARDMOVE> slot_moves;
  int current_slot = -2;
  const auto flush = [&] {
    if (!slot_moves.empty()) main.DelaySort(slot_moves, false);
    slot_moves.clear();
  };
  for (const match::stCARDMOVE& move : last.moves) {
    int slot = -1;
    for (BtnCard* c : cards_.board) {
      if (c->cardSerial == move.serial()) slot = c->boardnum;
    }
    if (slot != current_slot) {
      flush();
      current_slot = slot;
    }
    main.queue_move(move);
    slot_moves.push_back(move);
    if (mission_check) mission_check(Unique, 0.2f, move.serial());
  }
  flush();
  if (last.board_cleared) main.aniStarting(Unique, match::ANI_CLEAN, 200);
  if (last.first_double_voice) ctx_.voice(app::SOUNDIDX::GS_FIRST4CARD_W);
  if (steal) steal(Unique, match::kStealDelayMs, last.steal_list, false);
  CheckAnimation(Unique, static_cast<float>(match::kCombinationDelayMs) / 1000.0f, last.moves);
}

void CaptureRoutines::CheckAnimation(std::int64_t Unique, float fDelay, std::vector<match::stCARDMOVE> ltempCardMove) {
  ctx_.routines.start(check_animation(Unique, fDelay, std::move(ltempCardMove)));
}

platform::Routine CaptureRoutines::check_animation(std::int64_t Unique, double delay,
                                                   std::vector<match::stCARDMOVE> moves) {
  co_await platform::wait_realtime(delay);
  run_check(Unique, moves);
}

void CaptureRoutines::run_check(std::int64_t Unique, const std::vector<match::stCARDMOVE>& moves) {
  match::Table* model = ctx_.model();
  match::TurnState* state = ctx_.state();
  if (!model || !state) return;
  const match::Side side = ctx_.is_local(Unique) ? match::Side::local : match::Side::opponent;
  const auto view = [&](match::Side s) {
    return match::PilesView{model->pile(s, match::Kind::bright), model->pile(s, match::Kind::animal),
                            model->pile(s, match::Kind::ribbon), model->pile(s, match::Kind::junk)};
  };
  std::vector<match::Serial> captured;
  for (const auto& m : moves) captured.push_back(m.serial());
  match::CombinationInput in;
  in.player = side;
  in.captured = captured;
  in.player_piles = view(side);
  in.other_piles = view(match::other_side(side));
  in.mungdda_played = state->bMungdda;
  const match::CombinationEffects out = match::check_combinations(in);
  state->bMungdda = out.mungdda_played;
  ani_.Gwang = out.placement;
  ani_.Dan = out.placement;
  for (match::Collection_Animation e : out.effects) main_.aniStarting(Unique, e, 0);
}

}  // namespace gostop::table

/*
 * Carries out a capture in two stages: the rules are applied to the bound model at once, and timed
 * routines later replay the result on the table. Card moves come first, then the effects and the
 * steal, and after a further delay the combination effects, so the model runs ahead of the
 * picture. capture_now leaves its results in members that show_capture reads, so it has to succeed
 * first.
 */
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
  // Without a model nothing may be shown, as show_capture would replay the result of an earlier
  // capture.
  if (!capture_now(Unique, bZzok, bDdaDdak, bFirst4Card)) return;
  show_capture(Unique, fDelayTime);
}

bool CaptureRoutines::capture_now(std::int64_t Unique, bool bZzok, bool bDdaDdak, bool bFirst4Card) {
  match::Table* model = ctx_.model();
  match::TurnState* state = ctx_.state();
  if (!model || !state) {
    ctx_.app.log.line("SetBoardMove: no table model bound");
    return false;
  }
  const match::Side side = ctx_.is_local(Unique) ? match::Side::local : match::Side::opponent;
  match::CaptureInput in;
  in.player = side;
  in.bZzok = bZzok;
  in.bDdaDdak = bDdaDdak;
  in.bFirst4Card = bFirst4Card;
  // This is the rules function in match, not the member of the same name. It has to run before the
  // piles are read below.
  last = match::SetBoardMove(*model, *state, in);

  // The combination check of the cards just moved, on the piles as the capture left them.
  const auto view = [&](match::Side s) {
    return match::PilesView{model->pile(s, match::Kind::bright), model->pile(s, match::Kind::animal),
                            model->pile(s, match::Kind::ribbon), model->pile(s, match::Kind::junk)};
  };
  std::vector<match::Serial> captured;
  for (const auto& m : last.moves) captured.push_back(m.serial());
  match::CombinationInput ci;
  ci.player = side;
  ci.captured = captured;
  ci.player_piles = view(side);
  ci.other_piles = view(match::other_side(side));
  // The flag goes into the check and its updated value is stored back, so the next capture starts
  // from it.
  ci.mungdda_played = state->bMungdda;
  combination_ = match::check_combinations(ci);
  state->bMungdda = combination_.mungdda_played;
  return true;
}

void CaptureRoutines::show_capture(std::int64_t Unique, float fDelayTime) {
  ctx_.routines.start(board_move(Unique, fDelayTime, last, combination_));
}

// The parameters are taken by value because the routine suspends: its own copies stay unchanged
// when another capture overwrites the members during the delay.
platform::Routine CaptureRoutines::board_move(std::int64_t Unique, double delay, match::CaptureResult step,
                                              match::CombinationEffects combination) {
  co_await platform::wait_realtime(delay);
  run_capture(Unique, step, std::move(combination));
}

void CaptureRoutines::run_capture(std::int64_t Unique, const match::CaptureResult& step,
                                  match::CombinationEffects combination) {
  // The moves come slot by slot; each slot's moves are carried out, then re-laid out together.
  auto& main = main_;
  std::vector<match::stCARDMOVE> slot_moves;
  // -2 differs from every real slot and from the -1 of a card not found, so the first move always
  // opens a new group.
  int current_slot = -2;
  const auto flush = [&] {
    if (!slot_moves.empty()) main.DelaySort(slot_moves, false);
    slot_moves.clear();
  };
  for (const match::stCARDMOVE& move : step.moves) {
    int slot = -1;
    for (BtnCard* c : cards_.board) {
      if (c->cardSerial == move.serial()) slot = c->boardnum;
    }
    // Only neighbouring moves are grouped: slots 3, 3, 5 give two groups, while 3, 5, 3 give
    // three.
    if (slot != current_slot) {
      flush();
      current_slot = slot;
    }
    main.queue_move(move);
    slot_moves.push_back(move);
    if (mission_check) mission_check(Unique, 0.2f, move.serial());
  }
  // The loop flushes only when the slot changes, so the last group is still waiting here.
  flush();
  if (step.board_cleared) main.aniStarting(Unique, match::ANI_CLEAN, 200);
  if (step.first_double_voice) ctx_.voice(app::SOUNDIDX::GS_FIRST4CARD_W);
  // The callback is optional, and calling an empty std::function would throw.
  if (steal) steal(Unique, match::kStealDelayMs, step.steal_list, false);
  // Milliseconds become seconds; the cast comes first so that the division keeps the fraction,
  // 1500 giving 1.5.
  const float check_delay = static_cast<float>(match::kCombinationDelayMs) / 1000.0f;
  ctx_.routines.start(check_animation(Unique, check_delay, std::move(combination)));
}

platform::Routine CaptureRoutines::check_animation(std::int64_t Unique, double delay,
                                                   match::CombinationEffects combination) {
  co_await platform::wait_realtime(delay);
  run_check(Unique, combination);
}

void CaptureRoutines::run_check(std::int64_t Unique, const match::CombinationEffects& combination) {
  // The placement is set before the loop starts the effects, and the same one serves both fields.
  ani_.Gwang = combination.placement;
  ani_.Dan = combination.placement;
  for (match::Collection_Animation e : combination.effects) main_.aniStarting(Unique, e, 0);
}

}  // namespace gostop::table

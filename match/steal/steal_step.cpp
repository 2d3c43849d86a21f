/*
 * Carries out a junk steal on the table, moving the chosen cards between the junk piles and
 * recording the moves, voice and timing.
 */
#include "match/steal/steal_step.h"

#include <algorithm>

#include "match/steal/junk_steal.h"

namespace gostop::match {

StealStep SetSteal(Table& t, Side stealer, std::string_view Cards, bool bZoker) {
  StealStep step;
  step.count = steal_count(Cards);
  step.same_player_again = bZoker;
  if (step.count > 0) {
    const Side victim = other_side(stealer);
    std::vector<Serial>& from = t.pile(junk_pos(victim));
    std::vector<Serial>& to = t.pile(junk_pos(stealer));
    // The selection is a separate list, so erasing from the victim's pile does not disturb the
    // loop.
    step.taken = select_stolen_junk(from, step.count);
    for (Serial card : step.taken) {
      from.erase(std::find(from.begin(), from.end(), card));
      to.push_back(card);
      step.moves.push_back(make_move(card, junk_pos(victim), junk_pos(stealer), CARDMOVE_STEAL, 0, kStealMoveMs));
    }
    step.voice = steal_voice(step.count, step.taken.size());
    // The move time is charged even when the victim's pile was empty and nothing moved.
    step.step_ms = kStealMoveMs;
  }
  step.check_after_ms = bZoker ? 0 : step.step_ms + kAfterStealCheckMs;
  return step;
}

}  // namespace gostop::match
